// The match arithmetic: gains, opponent draws, settlement and the video reward.
#include <gtest/gtest.h>

#include <cstdlib>

#include "Battle/MatchRules.h"
#include "Data/StageData.h"

namespace {

// Checks the match arithmetic against worked numbers, with this helper supplying the cost and
// experience that the settlement and the opponent draws start from. The fixed formulas are
// compared row by row. The random draws are sampled many times after srand48 sets the seed, then
// checked against their ranges or their expected average, so the seed has to come before the first
// draw.
StageData Stage(int64_t cost, int32_t winExp, int32_t loseExp) {
  StageData stage;
  stage.LevelID = 1;
  stage.Level_Cost = cost;
  stage.Level_WinExp = winExp;
  stage.Level_LoseExp = loseExp;
  return stage;
}

TEST(MatchRules, GainOfARightAnswer) {
  // The gain is points times the time left, with a floor of 10: 200 × 0.4 gives 80, while 200 ×
  // 0.03 gives 6 and is raised to 10.
  struct Case {
    int32_t points;
    float timeLeft;
    int32_t gain;
  } cases[] = {
      {200, 1.0f, 200}, {200, 0.4f, 80},  {200, 0.3f, 60},  {200, 0.03f, 10},
      {200, 0.0f, 10},  {200, 0.05f, 10}, {230, 0.5f, 115},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MatchRules::AnswerGain(c.points, c.timeLeft), c.gain) << c.points << " at " << c.timeLeft;
}

TEST(MatchRules, PointsPerAnswerTruncatesTheBonus) {
  EXPECT_EQ(MatchRules::PointsPerAnswer(200, 0), 200);
  // The bonus is a percentage of the base: 200 × 15 / 100 adds 30.
  EXPECT_EQ(MatchRules::PointsPerAnswer(200, 15), 230);
  EXPECT_EQ(MatchRules::PointsPerAnswer(200, 7), 214);
}

TEST(MatchRules, Settlement) {
  const StageData stage = Stage(100, 50, 12);
  // The streak and coin bonuses are added into one factor, not multiplied: a streak of 3 with 10
  // percent gives 1 + 0.3 + 0.1 = 1.4, hence 160 coins. The combo bonus raises the share per win
  // instead: with 20, two wins give 2 × (0.1 + 0.2) = 0.6, hence 100 × 1.6 + 20 = 180. Experience
  // ignores the streak.
  struct Case {
    int32_t streak;
    uint16_t coinBonus, expBonus, comboBonus;
    int64_t coins;
    int32_t exp;
  } wins[] = {
      {3, 0, 0, 0, 150, 50},   // 100 × 1.3 + 20
      {3, 10, 0, 0, 160, 50},  // 100 × 1.4 + 20
      {0, 0, 15, 0, 120, 57},  // 50 × 1.15 truncated
      {2, 0, 0, 20, 180, 50},  // t = 2 × 0.3
  };
  for (const Case& c : wins) {
    const MatchRules::Reward r =
        MatchRules::WinReward(stage, c.streak, c.coinBonus, c.expBonus, c.comboBonus);
    EXPECT_EQ(r.coins, c.coins) << "streak " << c.streak << " coin bonus " << c.coinBonus;
    EXPECT_EQ(r.exp, c.exp) << "exp bonus " << c.expBonus;
  }
  EXPECT_FLOAT_EQ(MatchRules::WinReward(stage, 3, 0, 0, 0).comboFactor, 0.3f);

  const MatchRules::Reward loss = MatchRules::LoseReward(stage, 50);
  EXPECT_EQ(loss.coins, 0);
  EXPECT_EQ(loss.exp, 18);  // 12 × 1.5
}

TEST(MatchRules, VideoCoinReward) {
  EXPECT_EQ(MatchRules::VideoCoinReward(1, 200), 50);    // 200 / 10 = 20, raised to 50
  // 2000 / 20 gives 100, which is above the minimum of 50 and stays as it is.
  EXPECT_EQ(MatchRules::VideoCoinReward(6, 2000), 100);  // d = 20
  EXPECT_EQ(MatchRules::VideoCoinReward(10, 10000), 500);
  EXPECT_EQ(MatchRules::VideoCoinReward(-40, 1000), 50);  // no division by a zero step
}

TEST(MatchRules, OpponentDrawsStayInTheStageRanges) {
  StageData stage = Stage(100, 1, 1);
  stage.Level_Speed_L = 2.0f;
  stage.Level_Speed_M = 1.5f;
  stage.Level_Hits_L = 60;
  stage.Level_Hits_M = 20;
  srand48(7);
  for (int i = 0; i < 2000; ++i) {
    const MatchRules::OpponentDraw d = MatchRules::DrawOpponent(stage);
    ASSERT_GE(d.delay, 2.0f);
    // Level_Speed_M is a width added to Level_Speed_L, not an upper limit: 2.0 + 1.5 gives 3.5,
    // which is itself excluded.
    ASSERT_LT(d.delay, 3.5f);
    ASSERT_GE(d.hitRate, 0.6f);
    // Hits are percentages with the top excluded: 60 plus at most 19 gives 0.79. The small
    // tolerance absorbs float rounding.
    ASSERT_LE(d.hitRate, 0.79f + 1e-6f);
  }
  // Zero widths leave one possible result, the lower bounds themselves.
  stage.Level_Speed_M = 0;
  stage.Level_Hits_M = 0;
  const MatchRules::OpponentDraw fixed = MatchRules::DrawOpponent(stage);
  EXPECT_EQ(fixed.delay, 2.0f);
  EXPECT_FLOAT_EQ(fixed.hitRate, 0.6f);
}

TEST(MatchRules, PerfectOpponentIsWrongAboutOneTimeInTwenty) {
  srand48(11);
  const int draws = 100000;
  int wrong = 0;
  for (int i = 0; i < draws; ++i) wrong += MatchRules::DrawCorrect(1.0f, 0.2f) ? 0 : 1;
  // Mean of 1 - min(1, a) over a in [0.8, 1.2) is 0.05.
  EXPECT_NEAR(static_cast<double>(wrong) / draws, 0.05, 0.005);
  // With no spread a is exactly 1, so a perfect opponent must not miss once.
  for (int i = 0; i < 1000; ++i) ASSERT_TRUE(MatchRules::DrawCorrect(1.0f, 0.0f));
}

}  // namespace
