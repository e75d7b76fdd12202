// The social manager on the desktop social backend against the reference server's provider:
// the top bar's link signs the test user in and creates the account; the friends arrive with
// their server numbers; a refused log-in and a refused permission do nothing and show nothing;
// the shared result and both invites reach the provider.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Engine/platform/desktop/DesktopSocialPlugin.h"
#include "Service/APIType.h"
#include "Service/MyFBMgr.h"
#include "WireFixture.h"
#include "support/TempDir.h"

namespace {

// Each test installs the desktop social backend on the fixture's reference server, drives the
// social manager, and checks what reached the profile, the friend store and the server. Sign-in
// finishes while the game thread is pumped, so a test first waits for a sign of it and then
// settles before it compares. The social plugin and the friend store outlast a single test, so the
// plugin is put back at the end and the friend list is compared with its earlier size.
constexpr const char* kThreeFriends = "100000000000103";

class WireSocial : public wiretest::WireFixture {
 protected:
  // Replies still in flight are delivered while the manager and its plugin exist; only then is the
  // manager shut down and the earlier plugin put back. The server and the token directory are
  // members, so they outlive this body.
  ~WireSocial() override {
    Settle();
    fb->Destroy();
    vx::SocialPlugin::Install(std::move(previous_));
  }

  void UseBackend(const std::vector<std::string>& decline = {}) {
    vx::SocialConfig config;
    // The server's URL already ends in a slash, so the path is appended without one.
    config.graphUrl = server.Url() + "graph/";
    config.testUser = kThreeFriends;
    config.testDecline = decline;
    config.loginTimeoutMs = 20000;
    config.tokenFile = dir_.Path() + "social-token.json";
    auto replaced = vx::SocialPlugin::Install(std::make_unique<vx::DesktopSocialPlugin>(config));
    // Only the first call keeps what it replaced. A second call in the same test replaces this
    // fixture's own backend, which must not become the plugin that is restored.
    if (!previous_) previous_ = std::move(replaced);
    vx::SocialPlugin::Get().Init();
    fb->Create();
  }
  std::vector<std::string> FriendNames() const {
    std::vector<std::string> names;
    for (const FriendData& f : global->GetFriendDataList()) names.push_back(f.name_);
    return names;
  }

  MyFBMgr* fb = MySingleton<MyFBMgr>::GetInstance();
  MyGlobalDataMgr* global = MySingleton<MyGlobalDataMgr>::GetInstance();

 private:
  TempDir dir_;
  std::unique_ptr<vx::SocialPlugin> previous_;
};

TEST_F(WireSocial, TheTopBarLinkSignsInAndCreatesTheAccountThenTheFriendsArriveWithTheirNumbers) {
  UseBackend();
  fb->SetCreateAccountMode(true);
  fb->FBLink();
  // The profile starts without an account and nothing linked it beforehand, so a non-empty ID can
  // come only from this sign-in.
  ASSERT_TRUE(PumpUntil([&] { return !role->GetAccountID().empty(); })) << server.Log();
  EXPECT_EQ(role->GetName(), "Tara Three");
  EXPECT_EQ(role->GetFacebookToken(), kThreeFriends);
  const rapidjson::Document stored = server.Profile(std::string("FBID=") + kThreeFriends);
  ASSERT_TRUE(stored.IsObject() && stored.HasMember("Name"));
  EXPECT_STREQ(stored["Name"].GetString(), "Tara Three");

  fb->FBGetFriends();
  ASSERT_TRUE(PumpUntil([&] { return global->friendDataLoaded_; }));
  const std::vector<std::string> names = FriendNames();
  ASSERT_EQ(names.size(), 3u);
  for (const FriendData& f : global->GetFriendDataList()) {
    EXPECT_GT(f.level_, 0) << f.name_ << " has the server's numbers";
    EXPECT_EQ(f.pictureUrl_.rfind(server.Url() + "pictures/", 0), 0u);
  }
  // One request carries all three friends, not one request per friend.
  EXPECT_EQ(Uids(eSIDGetFriend).size(), 1u);
  EXPECT_TRUE(TakeNotices().empty());
}

TEST_F(WireSocial, ARefusedLogInAndARefusedPermissionDoNothingAndShowNothing) {
  // The friend store lives for the whole process and the fixture does not empty its list, so an
  // earlier test may have left friends in it.
  const size_t friendsBefore = global->GetFriendDataList().size();
  UseBackend({"login"});
  fb->SetCreateAccountMode(true);
  fb->FBLink();
  // A refused log-in never reaches the logged-in state, so the wait is for the sign-in attempt to
  // end.
  ASSERT_TRUE(PumpUntil(
      [] { return !static_cast<vx::DesktopSocialPlugin&>(vx::SocialPlugin::Get()).IsSigningIn(); }));
  ASSERT_TRUE(Settle());
  EXPECT_FALSE(vx::SocialPlugin::Get().IsLoggedIn());
  EXPECT_TRUE(role->GetAccountID().empty());

  // UseBackend creates the manager again, so the first one is shut down while its backend is still
  // installed.
  fb->Destroy();
  UseBackend({"user_friends"});
  fb->FBGetFriends();  // signs in, lacks the permission, asks for it, is refused again
  ASSERT_TRUE(PumpUntil([] { return vx::SocialPlugin::Get().IsLoggedIn(); }));
  ASSERT_TRUE(Settle());
  EXPECT_EQ(vx::SocialPlugin::Get().GetPermissionList(), std::vector<std::string>{"public_profile"});
  EXPECT_EQ(global->GetFriendDataList().size(), friendsBefore);
  EXPECT_TRUE(Uids(eSIDGetFriend).empty());
  EXPECT_TRUE(TakeNotices().empty());
}

TEST_F(WireSocial, TheSharedResultAndBothInvitesReachTheProvider) {
  UseBackend();
  fb->FBShare("https://links.example.invalid/won", "I won", "3 in a row",
              "https://links.example.invalid/p.png");
  ASSERT_TRUE(PumpUntil([] { return vx::SocialPlugin::Get().IsLoggedIn(); }));
  ASSERT_TRUE(Settle());
  fb->FBInviteFriendsWithDialog();
  ASSERT_TRUE(Settle());
  fb->FBInviteFriendsWithID();  // the invitable friends, then a request to each of them
  ASSERT_TRUE(Settle());

  rapidjson::Document recorded;
  recorded.Parse(server.Control("social").body.c_str());
  ASSERT_TRUE(recorded.IsObject() && recorded.HasMember("posts") && recorded.HasMember("invites"));
  // The provider lists invites in the order they arrived, and settling between the calls fixes
  // that order: the dialog's invite is at 0, the request by ID at 1.
  ASSERT_EQ(recorded["posts"].Size(), 1u);
  EXPECT_STREQ(recorded["posts"][0]["title"].GetString(), "I won");
  ASSERT_EQ(recorded["invites"].Size(), 2u);
  EXPECT_EQ(std::string(recorded["invites"][0]["app_link"].GetString()),
            vx::Settings::Get().GetString("inviteAppLink"));
  const rapidjson::Value& request = recorded["invites"][1];
  ASSERT_TRUE(request.HasMember("to"));
  EXPECT_EQ(request["to"].Size(), 4u) << "every invitable friend";
  EXPECT_STREQ(request["title"].GetString(), "Vantorix tittle");
  EXPECT_STREQ(request["message"].GetString(), "vantorix context.");
}

}  // namespace
