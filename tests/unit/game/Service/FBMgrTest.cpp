// The social manager against a scripted plug-in: log-in then act, permission re-runs, the
// player's data feeding the account calls, and friend replies feeding the friend store.
#include <gtest/gtest.h>

#include <memory>

#include "PreMgr/MyGlobalDataMgr.h"
#include "Service/MyFBMgr.h"
#include "support/ScriptedSocialPlugin.h"
#include "support/game/ServiceTestSupport.h"

namespace {

using servicetest::ServiceFixture;

// Each test runs with its own scripted plug-in in place of the installed one, and the network on
// so that account calls reach `sent` instead of ending locally. The base fixture is built first,
// so its service and role exist before the manager is created here.
class FBMgr : public ServiceFixture {
 protected:
  FBMgr() {
    // The raw pointer has to be taken before the move, because `plugin` is empty once Install owns
    // the object.
    auto plugin = std::make_unique<vxtest::ScriptedSocialPlugin>();
    social = plugin.get();
    previous_ = vx::SocialPlugin::Install(std::move(plugin));
    // Create runs after Install, so the scripted plug-in is already the current one when the
    // manager starts.
    fb->Create();
    SetNetwork(true);
  }
  // The manager is destroyed while its plug-in is still installed. Putting the previous plug-in
  // back then makes Install hand out the scripted one, which is dropped here, so `social` must not
  // be used afterwards.
  ~FBMgr() override {
    fb->Destroy();
    vx::SocialPlugin::Install(std::move(previous_));
  }

  // Joins path and tag, as in "me#MyInfo", so one comparison checks both the endpoint asked and
  // the tag under which the reply comes back to onAPI.
  std::vector<std::string> ApiPaths() const {
    std::vector<std::string> out;
    for (const auto& call : social->apiCalls) out.push_back(call.path + "#" + call.tag);
    return out;
  }

  // These initialisers run before the constructor body, which already calls through `fb`.
  MyFBMgr* fb = MySingleton<MyFBMgr>::GetInstance();
  MyGlobalDataMgr* global = MySingleton<MyGlobalDataMgr>::GetInstance();
  // Not owned: the plug-in belongs to whoever holds the installed unique_ptr, and this pointer is
  // only a view of it for scripting and checking.
  vxtest::ScriptedSocialPlugin* social = nullptr;

 private:
  // Keeps the plug-in that was installed before the test alive until the destructor puts it back.
  std::unique_ptr<vx::SocialPlugin> previous_;
};

TEST_F(FBMgr, LinkAfterALogInCreatesTheAccountFromTheUserRecord) {
  // The mode decides which call follows the user record: true sends eSIDCreateAccount, false sends
  // eSIDGetFBID, as the next test shows.
  fb->SetCreateAccountMode(true);
  fb->FBLink();
  EXPECT_EQ(social->GetListener(), fb);
  EXPECT_EQ(social->logins, 1);
  EXPECT_TRUE(social->apiCalls.empty());  // the user record comes by itself after a log-in
  // The test plays the plug-in's part here: a log-in delivers the user record through the
  // listener, and only this callback makes the account call go out.
  social->GetListener()->onGetUserInfo({"fb-user-1", "Ann"});

  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].sid, eSIDCreateAccount);
  EXPECT_EQ(sent[0].parameter, R"({"FBID":"fb-user-1","Name":"Ann"})");
  EXPECT_TRUE(service->createAccountMode_);
  role->InitData();  // saved before the call
  EXPECT_EQ(role->GetName(), "Ann");
  EXPECT_EQ(role->GetFacebookToken(), "fb-user-1");
}

// With a session already open there is no log-in to bring the user record, so FBLink has to ask
// for it. The reply then takes the same road as a fresh log-in: name stored in the role, then one
// account call.
TEST_F(FBMgr, LinkWhileLoggedInAsksForMyInfoAndLooksTheAccountUp) {
  social->loggedIn = true;
  fb->SetCreateAccountMode(false);
  fb->FBLink();
  EXPECT_EQ(social->logins, 0);
  EXPECT_EQ(ApiPaths(), std::vector<std::string>{"me#MyInfo"});
  EXPECT_EQ(social->apiCalls[0].method, "GET");
  EXPECT_TRUE(social->apiCalls[0].params.empty());

  // The tag given with the request is what routes the reply, so it must match the "MyInfo" seen in
  // apiCalls above.
  fb->onAPI("MyInfo", R"({"id":"fb-user-1","name":"Bo"})");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].sid, eSIDGetFBID);
  EXPECT_EQ(role->GetName(), "Bo");
  EXPECT_FALSE(service->createAccountMode_);
}

// Both actions need a session, and each tries its own log-in, hence the count of 2. After a
// refusal the chain stops before any permission request, plug-in call or server call, and the
// player sees no notice.
TEST_F(FBMgr, ARefusedLogInDoesNothing) {
  social->acceptLogin = false;
  fb->FBGetFriends();
  fb->FBLink();
  EXPECT_EQ(social->logins, 2);
  EXPECT_TRUE(social->apiCalls.empty());
  EXPECT_TRUE(social->readRequests.empty());
  EXPECT_TRUE(sent.empty());
  EXPECT_TRUE(NoticeTexts().empty());
}

// The chain is log-in, then permission, then fetch, and each step waits for the one before it. A
// missing permission is requested and the action is kept as pending.
TEST_F(FBMgr, FriendsAreFetchedOnlyOnceTheirPermissionIsGranted) {
  fb->FBGetFriends();  // log-in accepted, permission missing
  EXPECT_EQ(social->readRequests, std::vector<std::string>{"user_friends"});
  EXPECT_TRUE(social->apiCalls.empty());
  // FBGetFriends is not called again; the grant alone carries the pending action on to the fetch.
  social->Grant("user_friends");
  ASSERT_EQ(ApiPaths(), std::vector<std::string>{"/me/friends#GetFriends"});
  EXPECT_EQ(social->apiCalls[0].params.at("fields"), "id,name,picture.type(square).width(100).height(100)");

  // A later grant re-runs the pending action.
  social->Grant("publish_actions");
  // The action stays pending after it has run, so even a grant of an unrelated permission raises
  // the count from 1 to 2.
  EXPECT_EQ(social->apiCalls.size(), 2u);
}

// A friend counts as complete with a text id and a picture member, even one without a url. Of the
// five items, "30" has no picture, one is plain text and one has a numeric id, which leaves "20"
// and "10".
TEST_F(FBMgr, FriendReplyKeepsOnlyCompleteFriendsAndAsksForTheirNumbers) {
  // The friends' numbers are asked for only when the account is linked; otherwise the request
  // would end in a notice.
  Link();
  // The server's numbers for "20" are stored first, so the reply below has an existing record to
  // merge into.
  FriendData known;
  known.facebookID_ = "20";
  known.level_ = 7;
  global->SetFriendRankData(known);
  fb->onAPI("GetFriends", R"({"data":[
      {"id":"30","name":"No Picture"},
      {"id":"20","name":"Cy","picture":{"data":{"url":"http://pic/20"}}},
      {"id":"10","name":"Di","picture":{}},
      "not a friend", {"id":5,"name":"Bad id","picture":{}}]})");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].sid, eSIDGetFriend);
  // The reply lists 20 before 10, but parsed friends are collected in a map keyed by id, so the
  // request names them in sorted order.
  EXPECT_NE(sent[0].parameter.find(R"("FBIDList":"10;20")"), std::string::npos) << sent[0].parameter;
  const auto& friends = global->GetFriends();
  EXPECT_EQ(friends.count("30"), 0u);
  EXPECT_EQ(friends.at("10").pictureUrl_, "");
  EXPECT_EQ(friends.at("20").pictureUrl_, "http://pic/20");
  EXPECT_EQ(friends.at("20").name_, "Cy");
  EXPECT_EQ(friends.at("20").level_, 7);  // the server's numbers stay

  sent.clear();
  fb->onAPI("GetFriends", R"({"data":[]})");  // nobody: no request
  EXPECT_TRUE(sent.empty());
}

// This list comes ready-made from the plug-in, and onFetchFriends only signals that it can be
// read. It is sent as it stands, "b;a", unlike a parsed reply, whose ids come out sorted.
TEST_F(FBMgr, PluginFriendListKeepsItsOwnOrder) {
  Link();
  social->friends = {{"b", "Bea", "http://pic/b"}, {"a", "Al", ""}};
  fb->onFetchFriends(true, "");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_NE(sent[0].parameter.find(R"("FBIDList":"b;a")"), std::string::npos) << sent[0].parameter;
  EXPECT_EQ(global->GetFriends().at("b").name_, "Bea");
}

TEST_F(FBMgr, UnreadableRepliesAreReportedAsErrors) {
  LogCapture log;
  std::map<std::string, FriendData> friends;
  // The parser is static and reports failure through its return value, the log and a notice; the
  // output map stays empty.
  EXPECT_FALSE(MyFBMgr::ReadFBFriendDataFromJson("{\"data\":[", friends));
  EXPECT_TRUE(friends.empty());
  EXPECT_FALSE(fb->ReadNameFromJson("not json"));
  EXPECT_TRUE(log.Contains("MyFBMgr::ReadFBFriendDataFromJson parse FB Data error"));
  EXPECT_TRUE(log.Contains("MyFBMgr::ReadNameFromJson parse FB Data error"));
  // NoticeTexts hands out the waiting notices and clears them. That is why the second pair of
  // failures below is again counted as 2, not 4.
  EXPECT_EQ(NoticeTexts().size(), 2u);
  // A reply nested deeper than any reply is refused the same way, without exhausting the stack.
  const std::string deep = R"({"data":)" + std::string(200000, '[');
  EXPECT_FALSE(MyFBMgr::ReadFBFriendDataFromJson(deep, friends));
  EXPECT_FALSE(fb->ReadNameFromJson(deep));
  // The position follows from the text: {"data": is 8 characters and opens level 1, so the 256th
  // bracket, character 264, is the one that would open level 257.
  for (const char* parser : {"ReadFBFriendDataFromJson", "ReadNameFromJson"})
    EXPECT_TRUE(log.Contains(std::string("MyFBMgr::") + parser +
                             " parse FB Data error nested deeper than 256 levels at 264"))
        << parser;
  EXPECT_EQ(NoticeTexts().size(), 2u);
  // Readable but without a name: no name is taken, and nothing is reported.
  EXPECT_FALSE(fb->ReadNameFromJson(R"(["name"])"));
  EXPECT_FALSE(fb->ReadNameFromJson(R"({"name":3})"));
  EXPECT_TRUE(NoticeTexts().empty());
}

// The expected counts are running totals, so the rows depend on their order. The first two
// permissions are read requests, publish_actions is a publish request, and "email" belongs to
// neither kind: the check returns false and asks for nothing.
TEST_F(FBMgr, PermissionCheckAsksForTheRightKind) {
  struct Case {
    const char* permission;
    size_t reads;
    size_t publishes;
  } cases[] = {{"public_profile", 1, 0}, {"user_friends", 2, 0}, {"publish_actions", 2, 1}, {"email", 2, 1}};
  for (const Case& c : cases) {
    EXPECT_FALSE(fb->FBCheckPermission(c.permission)) << c.permission;
    EXPECT_EQ(social->readRequests.size(), c.reads) << c.permission;
    EXPECT_EQ(social->publishRequests.size(), c.publishes) << c.permission;
  }
  // Filling the set directly, instead of calling Grant, changes the answer without re-running a
  // pending action.
  social->granted = {"email"};
  EXPECT_TRUE(fb->FBCheckPermission("email"));
}

TEST_F(FBMgr, ShareAndInviteUseTheirContent) {
  // An open session lets the share go straight through, with no log-in step in between.
  social->loggedIn = true;
  fb->FBShare("http://link", "Title", "Text", "http://pic");
  ASSERT_EQ(social->shares.size(), 1u);
  EXPECT_EQ(social->shares[0].linkType, 1);
  EXPECT_EQ(social->shares[0].imageUrl, "http://pic");

  vx::Settings::Get().Set("inviteAppLink", "http://app");
  vx::Settings::Get().Set("invitePreviewUrl", "http://preview");
  fb->FBInviteFriendsWithDialog();
  // Being logged in is not enough for the dialog: it waits for user_friends, and the grant on the
  // next line opens it with the two configured addresses.
  EXPECT_TRUE(social->inviteDialogs.empty());
  social->Grant("user_friends");
  EXPECT_EQ(social->inviteDialogs,
            (std::vector<std::pair<std::string, std::string>>{{"http://app", "http://preview"}}));

  // The permission was granted above, so this goes directly to the fetch. The invitation itself is
  // sent only when the reply with the ids arrives.
  fb->FBInviteFriendsWithID();
  EXPECT_EQ(ApiPaths(), std::vector<std::string>{"/me/invitable_friends#InviteFriendsWithID"});
  fb->onAPI("InviteFriendsWithID",
            R"({"data":[{"id":"9","name":"Ed","picture":{}},{"id":"8","name":"Fa","picture":{}}]})");
  // The ids come out sorted, "8" before "9", although the reply lists them the other way round.
  EXPECT_EQ(social->inviteIds, (std::vector<std::vector<std::string>>{{"8", "9"}}));
}

}  // namespace
