// Screenshots of a match drawn offscreen: the stage list, the match screen, a statement being
// answered, the reveal of a right and of a wrong answer, and the result of a win (with and
// without a level-up) and of a loss. Each picture is written
// next to the test programs (match-*.png) and must not be blank.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "Base/MySingleton.h"
#include "Base/NoticeData.h"
#include "Battle/ControlRole.h"
#include "Data/QuestionData.h"
#include "Engine/render/offscreen/OffscreenRenderer.h"
#include "Engine/scene/Director.h"
#include "Engine/scene/Scene.h"
#include "Engine/ui/Button.h"
#include "PreMgr/MyGameStateMgr.h"
#include "PreMgr/MyGlobalDataMgr.h"
#include "PreMgr/MyNoticeMgr.h"
#include "PreMgr/MyScreenMgr.h"
#include "PreMgr/MyUIMgr.h"
#include "Scene/BattleScene.h"
#include "UI/UILevel.h"
#include "UI/UIMatch.h"
#include "UI/UIResult.h"
#include "screens/match/MatchFixture.h"
#include "support/Screenshot.h"
#include "support/game/ScreenGeometry.h"

namespace {

class MatchShot : public MatchFixture {
 protected:
  // Published: the opponents keep their own roles, so the pictures show them all.
  explicit MatchShot(const char* tables = VX_TEST_FIXTURES "/battle/five") : MatchFixture(tables) {
    MySingleton<MyGlobalDataMgr>::GetInstance()->published_ = true;
  }
  ~MatchShot() override { vx::Director::Get().SetRenderer(nullptr); }

  // Draws one frame (only the frames of the pictures are drawn: software drawing is slow).
  void Shot(const std::string& name) {
    vx::Director::Get().SetRenderer(&renderer_);
    Step(1);
    vx::Director::Get().SetRenderer(nullptr);
    EXPECT_GT(WriteShot(renderer_, "match-" + name + ".png", 8), 40u) << name << " looks blank";
    EXPECT_THAT(ScreenTextProblems(), ::testing::IsEmpty()) << name;
  }
  void EnterStage(int box) {
    SetCoins(10000);
    OpenHome();
    Tap(Level()->GetBoxButton(box));
    ASSERT_TRUE(StepUntil([&] { return Battle() != nullptr && Battle()->IsRunning(); }, 5));
  }

  vx::OffscreenRenderer renderer_;
};

TEST_F(MatchShot, StageListAndMatchScreen) {
  SetCoins(300);
  OpenHome();
  Step(30);
  Shot("stages");
  Tap(Level()->GetBoxButton(0));
  ASSERT_TRUE(StepUntil([&] { return Battle() != nullptr && Battle()->IsRunning(); }, 5));
  ASSERT_TRUE(
      StepUntil([&] { return Match()->GetCard(1)->IsVisible() || Match()->GetCard(2)->IsVisible(); }, 8));
  Step(20);
  Shot("matching");
}

TEST_F(MatchShot, AnsweringAndTheReveal) {
  EnterStage(0);
  ASSERT_TRUE(StepUntil([&] { return Battle()->GetSubjectState() == eSubjectAnswering; }, 20));
  StepSeconds(1.5f);
  TouchSide(Battle()->GetCurrentQuestion()->D);
  Step(10);  // in the air
  Shot("answering");
  ASSERT_TRUE(StepUntil([&] { return Battle()->GetSubjectState() == eSubjectShowResult; }, 15));
  Step(12);
  Shot("reveal");
}

TEST_F(MatchShot, AWrongAnswer) {
  EnterStage(0);
  ASSERT_TRUE(StepUntil([&] { return Battle()->GetSubjectState() == eSubjectAnswering; }, 20));
  StepSeconds(1.0f);
  TouchSide(!Battle()->GetCurrentQuestion()->D);
  ASSERT_TRUE(StepUntil([&] { return Battle()->GetSubjectState() == eSubjectShowResult; }, 15));
  Step(12);
  Shot("wrong");
}

class ResultShot : public MatchShot {
 protected:
  ResultShot() : MatchShot(VX_TEST_FIXTURES "/battle/tie") {}
  // Plays the stage, answering every statement right or none, until `done` holds.
  template <typename F>
  void PlayUntil(int box, bool answer, F done) {
    EnterStage(box);
    ASSERT_TRUE(StepUntil(
        [&] {
          if (answer && Battle()->GetSubjectState() == eSubjectAnswering &&
              Battle()->GetPlayer()->GetState() == eSubjectAnswering)
            TouchSide(Battle()->GetCurrentQuestion()->D);
          return done();
        },
        200));
  }
  void PlayOut(int box, bool answer) {
    PlayUntil(box, answer, [&] { return Result()->IsVisible() && Result()->IsButtonsActive(); });
    Step(30);
  }
};

TEST_F(ResultShot, Win) {
  PlayOut(0, true);
  Shot("win");
}

// A win that levels the player up and opens a stage: the result panel on the screen's work root,
// with the notices the match held back, while the level-up banner shows and once the unlocks
// have come in.
TEST_F(ResultShot, WinWithALevelUpAndAnUnlock) {
  vx::Scene* scene = vx::Scene::Create();
  vx::Director::Get().RunWithScene(scene);
  Step(1);
  // A plain scene sends no scene change, so the screen manager is pointed at it by hand.
  MyScreenMgr* screen = MySingleton<MyScreenMgr>::GetInstance();
  screen->visibleRoot_ = nullptr;
  screen->workRoot_ = nullptr;
  screen->InitRoot(scene);
  MyNoticeMgr* notices = MySingleton<MyNoticeMgr>::GetInstance();
  notices->ShowCommonNotice(false);
  for (int kind : {eNotifyLevelUp, eNotifyStageUnlocked}) {
    NoticeData notice;
    notice.type_ = kind;
    notice.showType_ = eNotifyShowOK;
    notices->PushNotice(notice);
  }
  UIResult* panel = UIResult::create();
  screen->GetWorkRoot()->AddChild(panel);
  MySingleton<MyUIMgr>::GetInstance()->RegisterUI(eUIResult, panel);
  panel->SetData(eWin, 4, 40.0f, 1500, 57);
  ASSERT_TRUE(StepUntil(
      [&] {
        const vx::Node* banner = Find(panel, "LevelUp_UI");
        return banner != nullptr && banner->GetDisplayedOpacity() == 255;
      },
      10));
  Step(10);
  Shot("win-level-up");
  ASSERT_TRUE(StepUntil([&] { return panel->IsButtonsActive(); }, 10));
  Step(20);
  Shot("win-unlock");
}

TEST_F(ResultShot, Loss) {
  PlayOut(1, false);
  Shot("loss");
}

}  // namespace
