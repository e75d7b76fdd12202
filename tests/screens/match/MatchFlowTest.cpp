// Whole matches through the real scenes and the touch path: the match screen, the question
// flow, scoring, streaks, ties and the settlement, as a player would see them.
#include <gtest/gtest.h>

#include <string>

#include "Base/MySingleton.h"
#include "Battle/ControlRole.h"
#include "Data/QuestionData.h"
#include "Data/SubjectData.h"
#include "Engine/ui/Button.h"
#include "Engine/ui/Timeline.h"
#include "Keep/MyRoleKeep.h"
#include "PreMgr/MyGameStateMgr.h"
#include "PreMgr/MySceneMgr.h"
#include "Scene/BattleScene.h"
#include "UI/UIGame.h"
#include "UI/UILevel.h"
#include "UI/UIMatch.h"
#include "UI/UIResult.h"
#include "screens/match/MatchFixture.h"
#include "support/LogCapture.h"

namespace {

constexpr int kFps = 60;

class MatchFlow : public MatchFixture {
 protected:
  explicit MatchFlow(const char* tables = VX_TEST_FIXTURES "/battle/five") : MatchFixture(tables) {}

  // From the stage list into the battle scene of box `box`.
  void EnterStage(int box) {
    SetCoins(10000);
    OpenHome();
    Tap(Level()->GetBoxButton(box));
    ASSERT_TRUE(StepUntil([&] { return Battle() != nullptr && Battle()->IsRunning(); }, 5));
  }
  // Until the first statement is being answered.
  void PlayUntilAnswering() {
    ASSERT_TRUE(StepUntil([&] { return Battle()->GetSubjectState() == eSubjectAnswering; }, 20));
  }
  bool LeftIsRight() const { return Battle()->GetCurrentQuestion()->D; }
  ControlRole* Player() const { return Battle()->GetPlayer(); }
  // Waits in the current statement until the time fraction first falls to `fraction`.
  void WaitForFraction(float fraction) {
    ASSERT_TRUE(StepUntil([&] { return Battle()->GetTimeFraction() <= fraction; }, 11));
  }
  // Until the next statement is being answered, or the match has ended.
  void NextStatement() {
    const int index = Battle()->GetQuestionIndex();
    ASSERT_TRUE(StepUntil(
        [&] {
          return Battle()->GetSubjectState() == eSubjectEnd || Battle()->GetSubjectState() == eSubjectNone ||
                 (Battle()->GetQuestionIndex() != index &&
                  Battle()->GetSubjectState() == eSubjectAnswering) ||
                 MySingleton<MyGameStateMgr>::GetInstance()->GetGameState() == eGameStateEnd;
        },
        15));
  }
  // Until the statement's reveal has scored everybody.
  void UntilRevealed() {
    ASSERT_TRUE(StepUntil([&] { return Battle()->GetSubjectState() == eSubjectShowResult; }, 15));
  }
  // The animation the feedback timeline is playing, by its frame range.
  std::string FeedbackPlaying() const {
    vx::ui::ActionTimeline* t = Battle()->GetFeedbackTimeline();
    for (const auto& a : t->GetData()->animations)
      if (a.start == t->GetStartFrame() && a.end == t->GetEndFrame()) return a.name;
    return "";
  }
  // Answers the current statement right (or wrong) by touching the pad's half.
  void Answer(bool right) { TouchSide(LeftIsRight() == right); }
};

TEST_F(MatchFlow, MatchScreenRevealsEachOpponentThenHandsOverToTheIntro) {
  EnterStage(0);  // four participants
  UIMatch* match = Match();
  ASSERT_NE(match, nullptr);
  ASSERT_TRUE(match->IsVisible());
  int revealedAt[4] = {0, 0, 0, 0};
  int frame = 0;
  int exitAt = 0;
  while (exitAt == 0 && frame < 20 * kFps) {
    Step(1);
    ++frame;
    for (int k = 1; k <= 3; ++k)
      if (revealedAt[k] == 0 && match->GetCard(k)->IsVisible()) revealedAt[k] = frame;
    if (match->IsExitStarted()) exitAt = frame;
  }
  int last = 0;
  for (int k = 1; k <= 3; ++k) {
    EXPECT_GE(revealedAt[k], 3 * kFps - 2) << "card " << k;
    EXPECT_LE(revealedAt[k], 6 * kFps + 2) << "card " << k;
    last = std::max(last, revealedAt[k]);
    EXPECT_EQ(TextOf(match->GetCard(k), "MatchPlay" + std::to_string(k) + "_Name"), opponents_[k - 1].name);
  }
  EXPECT_NEAR(exitAt - last, 2 * kFps, 2);
  EXPECT_EQ(TextOf(match, "MatchSelf_Name"), MySingleton<MyRoleKeep>::GetInstance()->GetName());
  // The exit animation ends the screen and the intro starts the questions.
  ASSERT_TRUE(StepUntil([&] { return Battle()->GetSubjectState() == eSubjectAnswering; }, 5));
  EXPECT_FALSE(match->IsVisible());
  EXPECT_EQ(MySingleton<MyGameStateMgr>::GetInstance()->GetGameState(), eGameStatePlay);
}

TEST_F(MatchFlow, TwoParticipantsShowOneCardInTheMiddle) {
  // A server that answers with far too many opponents: the list keeps all but one surplus, the
  // match takes only the one place the stage has.
  opponents_ = {{"A", 1, 2, 0}, {"B", 1, 3, 0}, {"C", 1, 4, 0}, {"D", 1, 5, 0}, {"E", 1, 6, 0}};
  EnterStage(1);  // two participants
  EXPECT_EQ(Match()->GetCardLayout(1)->GetPosition().x, 194);
  EXPECT_EQ(Match()->GetCardLayout(2), nullptr);
  EXPECT_EQ(Battle()->GetRoles().size(), 2u);
  ASSERT_TRUE(StepUntil([&] { return Match()->IsAllRevealed(); }, 8));
  EXPECT_EQ(TextOf(Match()->GetCard(1), "MatchPlay1_Name"), "A");
}

TEST_F(MatchFlow, EveryStatementIsRevealedOnceAndPausesASecond) {
  EnterStage(0);
  PlayUntilAnswering();
  int reveals = 0;
  int pauseFrames = 0;
  std::vector<int> pauses;
  int answeringFrames = 0;
  std::vector<int> answering;
  SubjectStateType last = Battle()->GetSubjectState();
  while (MySingleton<MyGameStateMgr>::GetInstance()->GetGameState() != eGameStateEnd && reveals <= 12) {
    // The player jumps in the first statement only: afterwards the clock has to run out.
    if (Battle()->GetQuestionIndex() == 0 && Player()->GetState() == eSubjectAnswering) Answer(true);
    Step(1);
    const SubjectStateType now = Battle()->GetSubjectState();
    if (now == eSubjectShowResult) ++pauseFrames;
    if (now == eSubjectAnswering || now == eSubjectTimeUp) ++answeringFrames;
    if (now != last && now == eSubjectShowResult) ++reveals;
    if (now != last && last == eSubjectShowResult) {
      pauses.push_back(pauseFrames);
      pauseFrames = 0;
    }
    if (now != last && (now == eSubjectShowResult)) {
      answering.push_back(answeringFrames);
      answeringFrames = 0;
    }
    last = now;
  }
  EXPECT_EQ(reveals, 10);
  ASSERT_EQ(pauses.size(), 10u);
  for (int p : pauses) EXPECT_NEAR(p, kFps, 1);
  // Everybody jumped in the first statement: an early reveal. In the others the player never
  // jumps and holds the statement until the clock ends (10 s).
  ASSERT_EQ(answering.size(), 10u);
  EXPECT_LT(answering[0], 8 * kFps);
  for (size_t i = 1; i < answering.size(); ++i) EXPECT_GE(answering[i], 10 * kFps - 2) << "statement " << i;
}

TEST_F(MatchFlow, EachStatementShownIsLoggedOnceWithItsSubject) {
  LogCapture log;
  EnterStage(0);
  std::vector<std::string> shown;
  int index = -1;
  while (MySingleton<MyGameStateMgr>::GetInstance()->GetGameState() != eGameStateEnd && shown.size() <= 12) {
    if (Battle()->GetSubjectState() == eSubjectAnswering && Battle()->GetQuestionIndex() != index) {
      index = Battle()->GetQuestionIndex();
      shown.push_back("BattleScene statement " + std::to_string(index + 1) + ", subject " +
                      std::to_string(Battle()->GetSubject()->SubjectID) + ": " +
                      Battle()->GetCurrentQuestion()->C + "\n");
    }
    if (Player()->GetState() == eSubjectAnswering) Answer(true);
    Step(1);
  }
  std::vector<std::string> logged;
  for (const std::string& line : log.Lines())
    if (line.starts_with("BattleScene statement")) logged.push_back(line);
  ASSERT_EQ(shown.size(), 10u);
  EXPECT_EQ(logged, shown);
}

TEST_F(MatchFlow, JumpsScoreByTheTimeLeft) {
  EnterStage(0);
  PlayUntilAnswering();
  // A jump with 40% of the time left is a quick jump and earns 80 if right.
  WaitForFraction(0.4f + 1.0f / 600);
  Answer(true);
  const bool left = LeftIsRight();
  EXPECT_EQ(Player()->GetPlayingAnim(), left ? "FunnyJumpL" : "FunnyJumpR");
  EXPECT_EQ(FeedbackPlaying(), "GameTrue");
  EXPECT_EQ(TextOf(Battle()->GetParent(), "GameTrue_NB"), "+80");
  UntilRevealed();
  EXPECT_EQ(Player()->GetLastGain(), 80);
  EXPECT_EQ(TextOf(Game(), "GamePointsUP_NB"), "+80");

  // The score panels follow at the next statement. A late right jump with 30% left shows +60;
  // a right answer with 3% left earns 10.
  NextStatement();
  EXPECT_EQ(TextOf(Game(), "Player_1_Score"), "80");
  WaitForFraction(0.3f + 1.0f / 600);
  const bool sameSide = LeftIsRight() == left;
  Answer(true);
  EXPECT_EQ(TextOf(Battle()->GetParent(), "GameTrue_NB"), "+60");
  if (sameSide) {
    EXPECT_EQ(Player()->GetPlayingAnim(), left ? "LJumpStand" : "RJumpStand");
  }
  UntilRevealed();
  EXPECT_EQ(Player()->GetTotalScore(), 140);

  NextStatement();
  WaitForFraction(0.03f);
  Answer(true);
  EXPECT_EQ(TextOf(Battle()->GetParent(), "GameTrue_NB"), "+10");
  UntilRevealed();
  EXPECT_EQ(Player()->GetLastGain(), 10);
  EXPECT_EQ(TakeSounds().empty(), false);
}

TEST_F(MatchFlow, StayingOnTheRightPadEarnsTheLeastAndShowsTheNoJumpFeedback) {
  EnterStage(0);
  PlayUntilAnswering();
  Answer(true);
  bool stayed = false;
  for (int statement = 1; statement < 10 && !stayed; ++statement) {
    NextStatement();
    const RolePosType right = LeftIsRight() ? eRolePosLeft : eRolePosRight;
    if (Player()->GetStanding() != right) {
      Answer(true);
      continue;
    }
    const int before = Player()->GetTotalScore();
    TakeSounds();
    UntilRevealed();
    EXPECT_EQ(Player()->GetTotalScore() - before, 10);
    EXPECT_EQ(FeedbackPlaying(), "GameNoJumpTure");
    const std::vector<std::string> sounds = TakeSounds();
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "RightStay"), sounds.end());
    stayed = true;
  }
  EXPECT_TRUE(stayed);
}

TEST_F(MatchFlow, StreakCountsTheLongestRunOfRightAnswersMinusOne) {
  EnterStage(0);
  PlayUntilAnswering();
  const bool plan[] = {true, true, false, true};
  for (bool right : plan) {
    Answer(right);
    UntilRevealed();
    NextStatement();
  }
  EXPECT_EQ(Player()->GetBestStreak(), 1);
  EXPECT_EQ(Player()->GetStreak(), 0);
  EXPECT_EQ(Player()->GetRightAnswers(), 3);
}

class TieAndSettlement : public MatchFlow {
 protected:
  TieAndSettlement() : MatchFlow(VX_TEST_FIXTURES "/battle/tie") {}
};

TEST_F(TieAndSettlement, ThePlayerWinsATieForFirst) {
  EnterStage(0);  // opponents that are always wrong; the player never jumps: all stay at 0
  ASSERT_TRUE(StepUntil(
      [&] { return MySingleton<MyGameStateMgr>::GetInstance()->GetGameState() == eGameStateEnd; }, 200));
  for (const Role* role : Battle()->GetRoles()) EXPECT_EQ(role->GetTotalScore(), 0);
  EXPECT_TRUE(Battle()->GetRoles().front()->IsControler());
  EXPECT_TRUE(Result()->IsVisible());
  EXPECT_TRUE(Find(Result(), "Result_Win")->IsVisible());
  // A win with no streak pays the cost and a fifth: 120.
  EXPECT_EQ(TextOf(Result(), "Result_MoneyNB"), "120");
  // The winner who never left the middle stays standing there.
  EXPECT_EQ(Player()->GetPlayingAnim(), "Stand");
}

TEST_F(TieAndSettlement, AWinPaysTheComboOfTheBestStreak) {
  EnterStage(0);
  PlayUntilAnswering();
  const int64_t before = MySingleton<MyRoleKeep>::GetInstance()->GetMoney();
  for (int statement = 0; statement < 10; ++statement) {
    Answer(statement < 4);  // four right in a row: best streak 3
    UntilRevealed();
    NextStatement();
  }
  ASSERT_TRUE(StepUntil([&] { return Result()->IsVisible(); }, 5));
  EXPECT_EQ(TextOf(Result(), "Result_Win_Message1_2"), "3");
  EXPECT_EQ(TextOf(Result(), "Result_Win_Message2_2"), "30.0%");
  EXPECT_EQ(TextOf(Result(), "Result_MoneyNB"), "150");
  EXPECT_EQ(TextOf(Result(), "Result_ExpNB"), "50");
  EXPECT_EQ(MySingleton<MyRoleKeep>::GetInstance()->GetMoney() - before, 150);
}

TEST_F(TieAndSettlement, ALossShowsTheLossLayoutAndPaysExperienceOnly) {
  EnterStage(1);  // sharp opponents who answer in half a second
  const int64_t before = MySingleton<MyRoleKeep>::GetInstance()->GetMoney();
  ASSERT_TRUE(StepUntil([&] { return Result() != nullptr && Result()->IsVisible(); }, 200));
  EXPECT_FALSE(Battle()->GetRoles().front()->IsControler());
  EXPECT_FALSE(Find(Result(), "Result_Win")->IsVisible());
  EXPECT_TRUE(Find(Result(), "Result_Lose")->IsVisible());
  EXPECT_FALSE(Find(Result(), "Result_Message2_1")->IsVisible());
  EXPECT_EQ(Find(Result(), "Result_Message1_1")->GetPosition().y, 700);
  EXPECT_EQ(TextOf(Result(), "Result_MoneyNB"), "0");
  EXPECT_EQ(TextOf(Result(), "Result_ExpNB"), "12");
  EXPECT_EQ(MySingleton<MyRoleKeep>::GetInstance()->GetMoney(), before);
  EXPECT_EQ(Player()->GetPlayingAnim(), "LoseMiddle");
}

}  // namespace
