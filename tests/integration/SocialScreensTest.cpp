// The social screens end to end: the top bar's sign-in, the friends building and the ranking
// building of a headless game against the reference server, whose social stand-in signs in the
// test user (its authorise step answered by the game's own test-user path), lists the friends,
// serves their pictures and keeps the accounts. A second device signing in with the same social
// account chooses which data to keep, and either choice leaves the server and the device agreeing.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Data/MyAudioDataMgr.h"
#include "Engine/audio/AudioEngine.h"
#include "Engine/platform/desktop/DesktopSocialPlugin.h"
#include "Engine/platform/desktop/SocialConfig.h"
#include "Engine/scene/Director.h"
#include "Engine/scene/Scene.h"
#include "Engine/ui/ListView.h"
#include "Engine/ui/TimelineCache.h"
#include "PreMgr/MyAudioMgr.h"
#include "PreMgr/MyGlobalDataMgr.h"
#include "Service/APIType.h"
#include "Service/MyFBMgr.h"
#include "UI/UIFriend.h"
#include "UI/UIRanking.h"
#include "UI/UITop.h"
#include "integration/WireFixture.h"
#include "support/ScreenProbe.h"
#include "support/game/GameTables.h"

namespace {

constexpr const char* kUser = "100000000000103";  // the stand-in's user with three friends

class SocialScreens : public wiretest::WireFixture {
 protected:
  SocialScreens() {
    vx::FileUtils::Get().SetSearchPaths({VX_TEST_CONTENT});
    LoadGameTables<MyAudioDataMgr>();
    vx::ui::TimelineCache::Get().Purge();
    vx::AudioEngine::Init(vx::AudioBackendKind::kNull);
    MySingleton<MyAudioMgr>::GetInstance()->Create();
    *MySingleton<MyGlobalDataMgr>::GetInstance() = MyGlobalDataMgr();
    NewDevice();
    vx::Settings::Get().Set("socialGraphUrl", server.Url() + "graph/");
    vx::Settings::Get().Set("socialTestUser", kUser);
    vx::SocialPlugin::Install(std::make_unique<vx::DesktopSocialPlugin>(vx::SocialConfig::FromSettings()));
    MySingleton<MyFBMgr>::GetInstance()->Create();
    // The real panels take the places of the service tests' stand-ins.
    for (int index : kPanels) MySingleton<MyUIMgr>::GetInstance()->UnregisterUI(index);
    scene_ = vx::Scene::Create();
    vx::Director::Get().RunWithScene(scene_);
    driver_.Step(1);
  }
  ~SocialScreens() override {
    MySingleton<MyFBMgr>::GetInstance()->Destroy();
    vx::SocialPlugin::Install(nullptr);
    vx::Settings::Get().Set("socialGraphUrl", "");
    vx::Settings::Get().Set("socialTestUser", "");
  }

  // A device that has never been used: a first-run profile and a new run's store.
  void NewDevice() {
    FreshProfile();
    MyGlobalDataMgr* global = MySingleton<MyGlobalDataMgr>::GetInstance();
    global->friendDataLoaded_ = false;
    global->foundFacebookID_.clear();
    global->ResetRankData();
  }
  template <typename Panel>
  Panel* Add(Panel* panel, int index, int z) {
    scene_->AddChild(panel, z);
    MySingleton<MyUIMgr>::GetInstance()->RegisterUI(index, panel);
    return panel;
  }
  void Tap(vx::Node* root, const char* name) {
    vx::Node* widget = Find(root, name);
    ASSERT_NE(widget, nullptr) << name;
    driver_.TapNode(*widget);
    driver_.Step(1);
  }
  // Steps frames and runs replies until `done` holds; false after 30 s.
  bool Until(const std::function<bool()>& done) {
    return PumpUntil([&] {
      driver_.Step(1);
      return done();
    });
  }
  static size_t Pictures(UIFriend* panel) {
    size_t n = 0;
    for (vx::ui::Widget* row : panel->GetList()->GetItems()) {
      vx::Node* box = Find(row, "Friends_Panel_FBIconBox");
      n += box != nullptr && box->GetChildrenCount() > 0;
    }
    return n;
  }
  // The friends building signs in the player as the social user and shows the data choice.
  UIFriend* SignInFromFriends() {
    UIFriend* panel = Add(UIFriend::create(), eUIFriend, 50000);
    bool show = true;
    panel->RunUI(eUIRunShowFriend, &show, nullptr);
    driver_.Step(1);
    Tap(panel, "Friends_FBSignIn");
    EXPECT_TRUE(Until([&] { return Find(panel, "Friends_DataOptions")->IsVisible(); }));
    return panel;
  }

  vx::Scene* scene_ = nullptr;
};

TEST_F(SocialScreens, ANewPlayerSignsInFromTheTopBarSeesFriendsWithPicturesAndRanksOnEveryBoard) {
  UITop::ResetFirstOfRun();
  UITop* top = Add(UITop::create(), eUITop, 50500);
  driver_.Step(1);
  Tap(top, "CheckBox_1");
  Tap(top, "PlayersInfo_FB_SignIn");
  ASSERT_TRUE(Until([&] { return role->IsLinked() && !Uids(eSIDLogin).empty(); }));
  ASSERT_TRUE(Settle());
  EXPECT_EQ(role->GetName(), "Tara Three");
  const rapidjson::Document stored = server.Profile(std::string("FBID=") + kUser);
  ASSERT_TRUE(stored.IsObject());
  EXPECT_EQ(std::string(stored["FBObjID"].GetString()), role->GetFacebookID());

  UIFriend* friends = Add(UIFriend::create(), eUIFriend, 50000);
  bool show = true;
  friends->RunUI(eUIRunShowFriend, &show, nullptr);
  ASSERT_TRUE(Until([&] { return friends->GetList()->GetItems().size() == 3 && Pictures(friends) == 3; }));
  EXPECT_EQ(TextOf(friends, "Friends_NB"), "3");
  EXPECT_EQ(role->GetBaseInfo().friendNumber_, 3);
  Tap(friends, "Friends_Home");

  UIRanking* ranking = Add(UIRanking::create(), eUIRanking, 50000);
  ranking->RunUI(eUIRunShow, &show, nullptr);
  for (const char* tab : {"", "Ranking_Money", "Ranking_FriendsButton", "Ranking_Win"}) {
    if (*tab != '\0') Tap(ranking, tab);
    ASSERT_TRUE(Until([&] { return !ranking->IsLoading(); })) << tab;
    EXPECT_FALSE(ranking->GetList()->GetItems().empty()) << tab;
    EXPECT_NE(TextOf(ranking, "Ranking_Self_Rank"), "0") << tab;
    EXPECT_EQ(TextOf(ranking, "Ranking_Self_Name"), "Tara Three") << tab;
  }
  EXPECT_EQ(ranking->GetRange(), eRankRangeFriends);
}

TEST_F(SocialScreens, ASecondDeviceChoosesWhichDataToKeepAndBothSidesAgree) {
  ASSERT_TRUE(
      server.PutProfile(std::string(R"({"ObjID":"acc-first","FBObjID":"fbo-first","FBID":")") + kUser +
                        R"(","Name":"Tara Three","Money":5000,"Diamond":40,"WinGames":12,"AllGames":20})"));
  struct {
    const char* check;
    bool keepsServer;
  } choices[] = {{"Friends_CD_Check", true}, {"Friends_LD_Check", false}};
  for (const auto& c : choices) {
    NewDevice();
    const int64_t local = role->GetMoney();
    UIFriend* panel = SignInFromFriends();
    ASSERT_TRUE(Find(panel, "Friends_DataOptions")->IsVisible()) << c.check;
    Tap(panel, c.check);
    Tap(panel, "Friends_DataOptions_OK");
    Tap(panel, "Friends_M_Y");
    ASSERT_TRUE(Until([&] { return role->GetFacebookID() == "fbo-first" && Settle(); })) << c.check;
    const rapidjson::Document stored = server.Profile("FBObjID=fbo-first");
    ASSERT_TRUE(stored.IsObject());
    EXPECT_EQ(stored["Money"].GetInt64(), role->GetMoney()) << c.check;
    EXPECT_EQ(stored["Diamond"].GetInt(), role->GetDiamond()) << c.check;
    EXPECT_EQ(stored["WinGames"].GetInt(), role->GetBaseInfo().winGames_) << c.check;
    EXPECT_EQ(role->GetMoney(), c.keepsServer ? 5000 : local) << c.check;
    MySingleton<MyUIMgr>::GetInstance()->UnregisterUI(eUIFriend);
    panel->RemoveFromParent();
  }
}

}  // namespace
