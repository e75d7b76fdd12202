// Screenshots of start-up and home drawn offscreen: the loading screen, each page of the
// village, the full farm, the mission board, the top bar of a new and of a returning player,
// every tutorial page, the building panels under the top bar and the message boxes they ask.
// Each picture is written next to the test programs (home-*.png) and must not be blank.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "Data/ContentIds.h"
#include "Engine/assets/SpriteFrameCache.h"
#include "Engine/render/offscreen/OffscreenRenderer.h"
#include "Engine/scene/Director.h"
#include "Engine/ui/PageView.h"
#include "Keep/MyRoleKeep.h"
#include "Keep/NoticeRow.h"
#include "PreMgr/MyGlobalDataMgr.h"
#include "PreMgr/MyResourceMgr.h"
#include "PreMgr/MyUIMgr.h"
#include "Scene/LoadingScene.h"
#include "Scene/WaitScene.h"
#include "UI/UIInfo.h"
#include "UI/UINewbie.h"
#include "UI/UISkill.h"
#include "UI/UIWait.h"
#include "screens/home/HomeFixture.h"
#include "support/Screenshot.h"
#include "support/game/ScreenGeometry.h"

namespace {

using hometest::HomeFixture;

class HomeShot : public HomeFixture {
 protected:
  HomeShot() {
    vx::SpriteFrameCache::Get().AddSpriteFramesWithFile("Resources/UI/MatchSheet.json",
                                                        "Resources/UI/MatchSheet.png");
  }
  ~HomeShot() override { vx::Director::Get().SetRenderer(nullptr); }

  // Draws one frame (only the frames of the pictures are drawn: software drawing is slow).
  void Shot(const std::string& name) {
    vx::Director::Get().SetRenderer(&renderer_);
    Step(1);
    vx::Director::Get().SetRenderer(nullptr);
    EXPECT_GT(WriteShot(renderer_, "home-" + name + ".png", 8), 40u) << name << " looks blank";
    EXPECT_THAT(ScreenTextProblems(), ::testing::IsEmpty()) << name;
  }
  WaitScene* OpenHome() {
    vx::Scene* scene = WaitScene::CreateScene();
    WaitScene* home = nullptr;
    for (vx::Node* child : scene->GetChildren())
      if (auto* found = dynamic_cast<WaitScene*>(child)) home = found;
    vx::Director::Get().RunWithScene(scene);
    StepSeconds(1.0f);
    return home;
  }

  // Presses a building of the village as a player would: its page first, then the building.
  void OpenBuilding(WaitScene* home, int house, int page) {
    home->GetWaitPanel()->GetPageView()->SetCurrentPageIndex(static_cast<size_t>(page));
    Step(2);
    Tap(Find(home->GetWaitPanel(), "Wait_House_Button_" + std::to_string(house)));
    StepSeconds(0.6f);
  }
  static UIBase* Panel(int index) { return MySingleton<MyUIMgr>::GetInstance()->GetUI(index); }
  // A player with an account who has seen the missions; the first home of the run, which signs
  // in by itself, is left for a plain scene.
  void BecomeAReturningPlayer() {
    MyRoleKeep* role = MySingleton<MyRoleKeep>::GetInstance();
    role->SetAccountID("acc-1");
    role->Refresh();
    MySingleton<MyGlobalDataMgr>::GetInstance()->missionsShown_ = true;
    OpenHome();
    vx::Director::Get().RunWithScene(vx::Scene::Create());
    Step(2);
  }

  vx::OffscreenRenderer renderer_;
};

TEST_F(HomeShot, LoadingScreen) {
  LoadingScene::ResetStep();
  vx::Director::Get().RunWithScene(LoadingScene::CreateScene());
  Step(1);
  Shot("loading");
}

TEST_F(HomeShot, VillagePagesAndTheNewPlayersTopBar) {
  MySingleton<MyGlobalDataMgr>::GetInstance()->missionsShown_ = true;
  WaitScene* home = OpenHome();
  ASSERT_NE(home, nullptr);
  Shot("page2-new-player");
  vx::ui::PageView* pages = home->GetWaitPanel()->GetPageView();
  for (size_t page : {0u, 2u}) {
    pages->SetCurrentPageIndex(page);
    Step(2);
    Shot("page" + std::to_string(page + 1));
  }
}

TEST_F(HomeShot, FullFarmAndAReturningPlayersTopBar) {
  BecomeAReturningPlayer();
  now += 10 * 24 * 3600;
  OpenHome();
  StepSeconds(1.1f);
  Shot("farm-full-returning-player");
}

TEST_F(HomeShot, MissionBoard) {
  OpenHome();
  bool show = true;
  MySingleton<MyUIMgr>::GetInstance()->RunUI(eUIWait, eUIRunShowEvent, &show);
  Step(2);
  Shot("missions");
}

TEST_F(HomeShot, TutorialPages) {
  MySingleton<MyGlobalDataMgr>::GetInstance()->missionsShown_ = true;
  WaitScene* home = OpenHome();
  ASSERT_NE(home, nullptr);
  MySingleton<MyUIMgr>::GetInstance()->RunUI(eUITop, eUIRunLoginFinish);  // as after a new player's log-in
  UINewbie* newbie = home->GetNewbiePanel();
  ASSERT_NE(newbie, nullptr);
  Step(2);
  for (int page = 1; page <= UINewbie::kPages; ++page) {
    Shot("tutorial-" + std::to_string(page));
    newbie->UITouchEvent(newbie->GetNextButton(), vx::ui::TouchEventType::kEnded);
    Step(1);
  }
}

// The building panels as they open under the top bar, for a new player (the sign-in card) and
// a returning one, with the message boxes they ask.
TEST_F(HomeShot, BuildingPanelsUnderTheTopBar) {
  MySingleton<MyGlobalDataMgr>::GetInstance()->missionsShown_ = true;
  MySingleton<MyGlobalDataMgr>::GetInstance()->published_ = true;
  WaitScene* home = OpenHome();
  ASSERT_NE(home, nullptr);
  OpenBuilding(home, 2, 1);
  Shot("stages-new-player");
  Tap(Find(Panel(eUILevel), "Level_Home"));
  StepSeconds(0.5f);

  OpenBuilding(home, 4, 2);
  Shot("info-new-player");
  auto* info = dynamic_cast<UIInfo*>(Panel(eUIInfo));
  ASSERT_NE(info, nullptr);
  Tap(Find(info, "RoleInfo_RoleChoose"));
  StepSeconds(1.5f);
  Shot("roles-new-player");
  Tap(Find(info->GetItem(1), "RoleShadow_LockBuy"));
  StepSeconds(0.5f);
  Shot("dialog-unlock-role");
  Tap(Find(Panel(eUINotify), "MessageYN_Y"));
  StepSeconds(0.8f);
  Shot("dialog-not-enough-diamonds");
  Tap(Find(Panel(eUINotify), "MessageY_Y"));
  StepSeconds(0.5f);
  Tap(Find(info, "RoleInfo_Home"));
  StepSeconds(0.5f);

  SetCoins(5000);  // opens stages: their notices come first
  StepSeconds(0.6f);
  for (int i = 0; i < 8 && Panel(eUINotify)->IsVisible(); ++i) {
    Tap(Find(Panel(eUINotify), "MessageY_Y"));
    StepSeconds(0.8f);
  }
  OpenBuilding(home, 6, 2);
  Shot("skills-new-player");
  auto* skills = dynamic_cast<UISkill*>(Panel(eUISkill));
  ASSERT_NE(skills, nullptr);
  Tap(Find(skills->GetItem(0), "SkillBox_BM"));
  StepSeconds(0.5f);
  Shot("dialog-buy-skill");
}

TEST_F(HomeShot, StageListOfAReturningPlayer) {
  BecomeAReturningPlayer();
  WaitScene* home = OpenHome();
  ASSERT_NE(home, nullptr);
  OpenBuilding(home, 2, 1);
  Shot("stages-returning-player");
}

// Message boxes that format a number or a long title.
TEST_F(HomeShot, MessageBoxes) {
  MySingleton<MyGlobalDataMgr>::GetInstance()->missionsShown_ = true;
  OpenHome();
  const std::string one = NoticeRow::Text(ContentIds::kNoticeCoins, "D", 1LL);
  NoticeRow::Push(ContentIds::kNoticeCoins, nullptr, one.c_str());
  StepSeconds(0.6f);
  Shot("dialog-one-coin");
  Tap(Find(Panel(eUINotify), "MessageY_Y"));
  StepSeconds(0.5f);
  const std::string failed = NoticeRow::Text(ContentIds::kNoticeFailed, "d", 5);
  NoticeRow::Push(ContentIds::kNoticeFailed, nullptr, failed.c_str());
  StepSeconds(0.6f);
  Shot("dialog-something-went-wrong");
}

}  // namespace
