// MatchRules: the arithmetic of a match — points per answer, the gain of a right answer, the
// opponents' draws, the settlement and the video reward. Every step is computed with the casts
// and float steps the game has always used, so the figures players know stay the same.
#pragma once

#include <cstdint>

struct StageData;

namespace MatchRules {

// The least a right answer earns, however late.
inline constexpr int32_t kMinGain = 10;

// A uniform fraction in [0, 1) from the game's one random sequence.
float UniformFraction();
// A factor drawn from [1 - spread, 1 + spread); exactly 1 when the spread is 0.
float SpreadFactor(float spread);

// (int)(base × (bonus / 100 + 1)) in float.
int32_t PointsPerAnswer(int32_t base, int32_t scoreBonusPercent);
// Points per answer × the fraction of time left, truncated, at least kMinGain.
int32_t AnswerGain(int32_t pointsPerAnswer, float answerTime);

// One opponent's answer delay (seconds) and hit rate (0..1), drawn from the stage's ranges.
struct OpponentDraw {
  float delay;
  float hitRate;
};
OpponentDraw DrawOpponent(const StageData& stage);
// Whether an opponent is right this time: a draw against its hit rate scaled by a fresh factor.
bool DrawCorrect(float hitRate, float hitRateSpread);

// What the player takes home from a match. comboFactor is t of the combo bonus (0 on a loss).
struct Reward {
  int64_t coins;
  int32_t exp;
  float comboFactor;
};
Reward WinReward(const StageData& stage, int32_t bestStreak, uint16_t coinBonus, uint16_t expBonus,
                 uint16_t comboBonus);
Reward LoseReward(const StageData& stage, uint16_t expBonus);

// The coins of the video reward after playing stage `stageId` with entry cost `cost`.
int64_t VideoCoinReward(int32_t stageId, int64_t cost);

}  // namespace MatchRules
