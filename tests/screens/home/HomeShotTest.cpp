// Screenshots of start-up and home drawn offscreen: the loading screen, each page of the
// village, the full farm, the mission board, the top bar of a new and of a returning player and
// every tutorial page. Each picture is written next to the test programs (home-*.png) and must
// not be blank.
#include <gtest/gtest.h>

#include <string>

#include "Engine/assets/SpriteFrameCache.h"
#include "Engine/render/offscreen/OffscreenRenderer.h"
#include "Engine/scene/Director.h"
#include "Engine/ui/PageView.h"
#include "Keep/MyRoleKeep.h"
#include "PreMgr/MyGlobalDataMgr.h"
#include "PreMgr/MyResourceMgr.h"
#include "PreMgr/MyUIMgr.h"
#include "Scene/LoadingScene.h"
#include "Scene/WaitScene.h"
#include "UI/UINewbie.h"
#include "UI/UIWait.h"
#include "screens/home/HomeFixture.h"
#include "support/Screenshot.h"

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
  MyRoleKeep* role = MySingleton<MyRoleKeep>::GetInstance();
  role->SetAccountID("acc-1");
  role->Refresh();
  MySingleton<MyGlobalDataMgr>::GetInstance()->missionsShown_ = true;
  OpenHome();  // the first bar of the run signs in by itself
  vx::Director::Get().RunWithScene(vx::Scene::Create());
  Step(2);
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

}  // namespace
