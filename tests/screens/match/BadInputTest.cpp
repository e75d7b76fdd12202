// Broken content never stops a match: a missing stage or role row, a role layout without its
// animations, a head picture that is not there.
#include <gtest/gtest.h>

#include "Base/MySingleton.h"
#include "Battle/MatchBot.h"
#include "Data/MyStageDataMgr.h"
#include "Engine/scene/Director.h"
#include "Keep/MyRoleKeep.h"
#include "PreMgr/MyGameStateMgr.h"
#include "PreMgr/MySceneMgr.h"
#include "Scene/BattleScene.h"
#include "UI/UIResult.h"
#include "screens/match/MatchFixture.h"
#include "support/game/CoreFixture.h"

namespace {

class BadInput : public MatchFixture {
 protected:
  BadInput() : MatchFixture(VX_TEST_FIXTURES "/battle/broken") {}
};

TEST_F(BadInput, MissingRowsAndAnimationsStillPlayAWholeMatch) {
  LogCapture log;
  opponents_ = {{"Ghost", 1, 77, 0}};  // a role the table does not have
  MatchBot::Options options;
  options.delay = 0.3f;
  MatchBot bot(options);
  bot.SetDoneAction(nullptr);
  bot.Start();
  OpenHome();
  ASSERT_TRUE(StepUntil([&] { return bot.IsFinished(); }, 300));
  EXPECT_EQ(bot.GetMatchesPlayed(), 1);
  EXPECT_EQ(MySingleton<MySceneMgr>::GetInstance()->GetCurrentScene(), eSceneWait);
  // One line per missing animation of a figure, not one per frame.
  int jumpLines = 0;
  for (const std::string& line : log.Lines())
    jumpLines += line.find("has no animation JumpL") != std::string::npos;
  EXPECT_LE(jumpLines, 2);
  EXPECT_TRUE(log.Contains("RoleFigure::Play"));
}

TEST_F(BadInput, AStageMissingFromTheTableUsesTheDefaultRow) {
  vx::Director::Get().RunWithScene(
      BattleScene::CreateScene(MySingleton<MyStageDataMgr>::GetInstance()->GetData(999)));
  Step(2);
  ASSERT_NE(Battle(), nullptr);
  // The default row has no statements and no opponents: the match settles at once.
  MySingleton<MyGameStateMgr>::GetInstance()->ChangGameState(eGameStateStart);
  ASSERT_TRUE(StepUntil([&] { return Result() != nullptr && Result()->IsVisible(); }, 5));
  EXPECT_EQ(Battle()->GetRoles().size(), 1u);
  EXPECT_EQ(Battle()->GetQuestionCount(), 0);
}

}  // namespace
