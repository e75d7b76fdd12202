// MatchRules.
#include "Battle/MatchRules.h"

#include <cstdlib>

#include "Data/StageData.h"

namespace MatchRules {

namespace {
// Works out the numbers of a match: random draws, points, gains and rewards. The draws share the
// lrand48() sequence, so adding, dropping or reordering one shifts all later results. Float
// results turned into integers are truncated, not rounded.
constexpr float kFractionScale = 1.0f / 2147483648.0f;  // lrand48() gives 31 bits
constexpr int64_t kMinVideoCoins = 50;
}  // namespace

float UniformFraction() {
  return static_cast<float>(lrand48()) * kFractionScale;
}

float SpreadFactor(float spread) {
  // Returns without drawing, so a zero spread uses up no random number.
  if (spread == 0) return 1.0f;
  return 1.0f - spread + UniformFraction() * spread * 2.0f;
}

// A base of 100 with a bonus of 25 gives 125.
int32_t PointsPerAnswer(int32_t base, int32_t scoreBonusPercent) {
  return static_cast<int32_t>(static_cast<float>(base) *
                              (static_cast<float>(scoreBonusPercent) / 100.0f + 1.0f));
}

// 100 points with 0.375 of the time left give 37; with 0.05 left the 5 is raised to kMinGain.
int32_t AnswerGain(int32_t pointsPerAnswer, float answerTime) {
  const float gain = static_cast<float>(pointsPerAnswer) * answerTime;
  if (gain < static_cast<float>(kMinGain)) return kMinGain;
  return static_cast<int32_t>(gain);
}

OpponentDraw DrawOpponent(const StageData& stage) {
  float delay = stage.Level_Speed_L;
  // The M fields are widths, not upper ends: L 2 and M 3 give delays from 2 up to about 5.
  if (stage.Level_Speed_M != 0) delay += UniformFraction() * stage.Level_Speed_M;
  int32_t hits = stage.Level_Hits_L;
  // L 60 and M 20 give 60 to 79. The check for 0 also prevents a modulo by zero.
  if (stage.Level_Hits_M != 0) hits += static_cast<int32_t>(lrand48() % stage.Level_Hits_M);
  return {delay, static_cast<float>(hits) / 100.0f};
}

bool DrawCorrect(float hitRate, float hitRateSpread) {
  const float r = UniformFraction();
  const float a = SpreadFactor(hitRateSpread);
  return r <= hitRate * a;
}

Reward WinReward(const StageData& stage, int32_t bestStreak, uint16_t coinBonus, uint16_t expBonus,
                 uint16_t comboBonus) {
  const auto exp = static_cast<int32_t>(static_cast<float>(stage.Level_WinExp) *
                                        (static_cast<float>(expBonus) / 100.0f + 1.0f));
  // A streak of 5 with a combo bonus of 10 gives t = 5 × 0.2 = 1. At cost 100 and coin bonus 50,
  // the coins are 100 × 2.5 + 20 = 270.
  const float t = static_cast<float>(bestStreak) * (static_cast<float>(comboBonus) / 100.0f + 0.1f);
  const auto cost = static_cast<float>(stage.Level_Cost);
  const auto coins =
      static_cast<int64_t>(cost * (t + static_cast<float>(coinBonus) / 100.0f + 1.0f) + cost / 5.0f);
  return {coins, exp, t};
}

Reward LoseReward(const StageData& stage, uint16_t expBonus) {
  const auto exp = static_cast<int32_t>(static_cast<float>(stage.Level_LoseExp) *
                                        (static_cast<float>(expBonus) / 100.0f + 1.0f));
  return {0, exp, 0.0f};
}

// Stage 9 gives 21 / 10 + 0.5 = 2.6, cut to 2, so d is 20. A cost of 2000 then pays 100, while 500
// would pay 25 and is raised to 50.
int64_t VideoCoinReward(int32_t stageId, int64_t cost) {
  // NOLINTNEXTLINE(bugprone-incorrect-roundings): the reward's rounding step, computed as written
  const int64_t d = 10 * static_cast<int64_t>(static_cast<float>(2 * stageId + 3) / 10.0f + 0.5f);
  // A stage number far below zero would make d zero; no reward then divides by it.
  const int64_t reward = d > 0 ? cost / d : 0;
  return reward < kMinVideoCoins ? kMinVideoCoins : reward;
}

}  // namespace MatchRules
