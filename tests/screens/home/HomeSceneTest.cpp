// The home scene: what it builds, what a first arrival and a return from a match play and open,
// and the tutorial it builds when the top bar asks for it.
#include <gtest/gtest.h>

#include <algorithm>

#include "Engine/scene/Director.h"
#include "PreMgr/MyGlobalDataMgr.h"
#include "PreMgr/MySceneMgr.h"
#include "PreMgr/MyUIMgr.h"
#include "Scene/WaitScene.h"
#include "UI/UIFriend.h"
#include "UI/UIInfo.h"
#include "UI/UILevel.h"
#include "UI/UINewbie.h"
#include "UI/UIRanking.h"
#include "UI/UISkill.h"
#include "UI/UITop.h"
#include "UI/UIWait.h"
#include "screens/home/HomeFixture.h"

namespace {

using hometest::HomeFixture;

// A scene that only announces itself as another kind, to come home from.
template <SceneType kKind>
class StandInLayer : public vx::Layer {
 public:
  bool Init() override {
    // The home scene made next reads the kind recorded here as the place the player came from,
    // which alone decides between the welcome and the quiet return.
    MySingleton<MySceneMgr>::GetInstance()->InitScene(kKind, this);
    return true;
  }
};

class HomeScene : public HomeFixture {
 protected:
  template <SceneType kKind>
  void ArriveFrom() {
    vx::Scene* before = vx::Scene::Create();
    before->AddChild(vx::CreateNode<StandInLayer<kKind>>());
    vx::Director::Get().RunWithScene(before);
    Step();
    vx::Scene* scene = WaitScene::CreateScene();
    // CreateScene returns the outer scene, so the layer is searched by type among its children.
    // Without a match home stays null, which is why the tests assert it before use.
    for (vx::Node* child : scene->GetChildren())
      if (auto* found = dynamic_cast<WaitScene*>(child)) home = found;
    vx::Director::Get().ReplaceScene(scene);
    // Drops the sounds recorded so far, so a test hears just those of the two frames that follow.
    TakeSounds();
    Step(2);
  }
  static bool Has(const std::vector<std::string>& sounds, const char* name) {
    return std::find(sounds.begin(), sounds.end(), name) != sounds.end();
  }

  WaitScene* home = nullptr;
};

TEST_F(HomeScene, AFirstArrivalWelcomesThePlayer) {
  ArriveFrom<eSceneLoading>();
  ASSERT_NE(home, nullptr);
  MyUIMgr* ui = MySingleton<MyUIMgr>::GetInstance();
  EXPECT_EQ(ui->GetUI(eUITop), home->GetTopPanel());
  EXPECT_EQ(ui->GetUI(eUIWait), home->GetWaitPanel());
  EXPECT_NE(ui->GetUI(eUINotify), nullptr);
  EXPECT_EQ(home->GetLevelPanel(), nullptr);
  const std::vector<std::string> sounds = TakeSounds();
  EXPECT_TRUE(Has(sounds, "Welcome"));
  EXPECT_TRUE(Has(sounds, "HomeBgm"));
}

TEST_F(HomeScene, ComingBackFromAMatchReopensTheStageListQuietly) {
  ArriveFrom<eSceneBattle>();
  ASSERT_NE(home, nullptr);
  ASSERT_NE(home->GetLevelPanel(), nullptr);
  EXPECT_TRUE(home->GetLevelPanel()->IsVisible());
  EXPECT_FALSE(Has(TakeSounds(), "Welcome"));
}

TEST_F(HomeScene, ANewPlayersLogInOpensTheTutorialAboveEverything) {
  ArriveFrom<eSceneLoading>();
  ASSERT_NE(home, nullptr);
  EXPECT_TRUE(MySingleton<MyGlobalDataMgr>::GetInstance()->newPlayer_);
  EXPECT_FALSE(home->GetWaitPanel()->GetEventPanel()->IsVisible());  // the tutorial comes first
  // Stands in for a finished log-in: the top bar gets the command and asks its host, here the home
  // scene, for the tutorial.
  MySingleton<MyUIMgr>::GetInstance()->RunUI(eUITop, eUIRunLoginFinish);
  UINewbie* newbie = home->GetNewbiePanel();
  ASSERT_NE(newbie, nullptr);
  EXPECT_TRUE(newbie->IsVisible());
  EXPECT_EQ(newbie->GetLocalZOrder(), WaitScene::kNewbieZ);
  EXPECT_EQ(MySingleton<MyUIMgr>::GetInstance()->GetUI(eUINewbie), newbie);
  home->onNewbieClick();  // built once per scene
  EXPECT_EQ(home->GetNewbiePanel(), newbie);
}

TEST_F(HomeScene, BuildingsOpenTheirPanelsBuiltOnce) {
  MySingleton<MyGlobalDataMgr>::GetInstance()->missionsShown_ = true;
  ArriveFrom<eSceneLoading>();
  ASSERT_NE(home, nullptr);
  UIWait* wait = home->GetWaitPanel();
  MyUIMgr* ui = MySingleton<MyUIMgr>::GetInstance();
  // Pairs a building's tag with the index its panel is registered under. The tags are not a plain
  // count: 2 has no row here.
  struct {
    int tag;
    int index;
  } cases[] = {{0, eUIRanking}, {1, eUILevel}, {3, eUIInfo}, {4, eUIFriend}, {5, eUISkill}};
  for (const auto& c : cases) {
    wait->OnBuildingClick(c.tag);
    Step(2);
    UIBase* panel = ui->GetUI(c.index);
    ASSERT_NE(panel, nullptr) << c.tag;
    EXPECT_TRUE(panel->IsVisible()) << c.tag;
    EXPECT_EQ(panel->GetLocalZOrder(), WaitScene::kPanelZ) << c.tag;
    // A panel built a second time would sit in the registry at another address, so comparing with
    // the first pointer shows that it was reused.
    wait->OnBuildingClick(c.tag);  // the same panel again
    EXPECT_EQ(ui->GetUI(c.index), panel) << c.tag;
  }
  // The scene's own pointers and the registry must name the same panels.
  EXPECT_EQ(home->GetInfoPanel(), ui->GetUI(eUIInfo));
  EXPECT_EQ(home->GetRankingPanel(), ui->GetUI(eUIRanking));
  EXPECT_EQ(home->GetFriendPanel(), ui->GetUI(eUIFriend));
}

}  // namespace
