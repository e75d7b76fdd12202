// Outcome delivery: posted to the game thread, the handler table, the error notices, and the
// account calls that end locally.
#include <gtest/gtest.h>

#include <thread>

#include "Keep/ExtraKeep.h"
#include "Keep/RoleOwnKeep.h"
#include "PreMgr/MyGlobalDataMgr.h"
#include "support/game/ServiceTestSupport.h"

namespace {

using servicetest::ServiceFixture;
using Outcome = ServiceFixture;

// Codes with a notice of their own are 0 and 1015, which share one, 1006 and 1011; the remaining
// rows fall through to the general "code N" text. NoticeTexts clears what it returns, so each row
// sees only its own notice.
TEST_F(Outcome, ErrorNoticesByCode) {
  const struct {
    int code;
    const char* notice;
  } cases[] = {
      {0, "7:needs network"}, {1015, "7:needs network"}, {1006, "10:not available"}, {1011, "9:not enough"},
      {1013, "13:code 1013"}, {1004, "13:code 1004"},    {1009, "13:code 1009"},
  };
  for (const auto& c : cases) {
    service->CommonErrorHandle(c.code);
    EXPECT_EQ(NoticeTexts(), std::vector<std::string>{c.notice}) << c.code;
  }
  service->NetworkLose(503);
  EXPECT_EQ(NoticeTexts(), std::vector<std::string>{"16:error 503"});
}

// Panels and notices belong to the game thread, so APICommonFinish only posts the outcome,
// whichever thread calls it. Nothing is visible until Deliver runs the posted work.
TEST_F(Outcome, DeliveryWaitsForTheGameThread) {
  service->APICommonFinish(eAPIStartGame, eResultNetworkLose);
  EXPECT_TRUE(Commands(eUILevel).empty());
  EXPECT_TRUE(NoticeTexts().empty());
  Deliver();
  // A failed start does two things: the level panel is told false, and the player gets the notice
  // for the code.
  EXPECT_EQ(Commands(eUILevel), std::vector<std::string>{"19:false"});
  EXPECT_EQ(NoticeTexts(), std::vector<std::string>{"13:code 1004"});

  // From another thread it is posted the same way.
  std::thread([this] { service->APICommonFinish(eAPIStartGame, eResultSuccess); }).join();
  // join guarantees that the outcome has been posted by now, so a count still at 1 shows that it
  // is waiting and was not handled on the other thread.
  EXPECT_EQ(Commands(eUILevel).size(), 1u);
  Deliver();
  EXPECT_EQ(Commands(eUILevel).back(), "19:true");
  EXPECT_FALSE(Notices()->IsCommonMode());  // a match starts: common notices wait
}

// The handler is chosen by kind and code together: 1005 passes silently for eAPIUpdateMoney, gives
// a notice for eAPIRefreshFromServer, and sends "21" to the skill panel for eAPIUpdateSkills.
TEST_F(Outcome, HandlerTableByKindAndCode) {
  const struct {
    int kind;
    int code;
    int panel;            // -1: none
    const char* command;  // expected on the panel
    bool notice;
  } cases[] = {
      {eAPICreateAccount, 1001, -1, nullptr, true},    {eAPILinkFromServer, 1009, -1, nullptr, false},
      {eAPIGetFBID, 1005, -1, nullptr, false},         {eAPILinkFromNew, 1001, eUIFriend, "10:false", false},
      {eAPILinkFromNew, 1009, -1, nullptr, false},     {eAPIRefreshFromServer, 1005, -1, nullptr, true},
      {eAPIUpdateMoney, 1005, -1, nullptr, false},     {eAPIUpdateMoney, 1009, -1, nullptr, true},
      {eAPIUpdateSkills, 1005, eUISkill, "21", false}, {eAPIUpdateSkills, 1004, -1, nullptr, true},
      {eAPIFarmMoney, 1001, -1, nullptr, true},        {eAPISetFriendNumber, 1005, -1, nullptr, true},
      {eAPISetFriendNumber, 1001, -1, nullptr, false}, {eAPIWinMoneyBoard, 1009, eUIRanking, "14", true},
      {eAPIGetFriend, 1004, -1, nullptr, true},
  };
  for (const auto& c : cases) {
    // Cleared for each row, so that front() below is this row's first command and not a leftover.
    for (auto& [index, panel] : panels) panel->commands.clear();
    service->APICommonFinish(c.kind, c.code);
    Deliver();
    for (auto& [index, panel] : panels) {
      if (index == c.panel) {
        // This must be fatal, because front() on an empty list is undefined. Only the first
        // command is compared; a panel may receive more after it.
        ASSERT_FALSE(panel->commands.empty()) << c.kind << "/" << c.code;
        EXPECT_EQ(panel->commands.front(), c.command) << c.kind << "/" << c.code;
      } else {
        EXPECT_TRUE(panel->commands.empty()) << c.kind << "/" << c.code << " panel " << index;
      }
    }
    // Reading the notices also clears them, which keeps one row's notice out of the next row's
    // check.
    EXPECT_EQ(!NoticeTexts().empty(), c.notice) << c.kind << "/" << c.code;
  }
  // The only board row in the table, eAPIWinMoneyBoard with 1009, is a failure, and list 1 still
  // counts as loaded afterwards.
  EXPECT_TRUE(MySingleton<MyGlobalDataMgr>::GetInstance()->IsRankLoaded(1));
}

// The two friends differ only in their id and in games played. "1" with 3 games survives the
// clean-up, and "2" with none is removed, before the panel named by SetFriendsRequester gets its
// command.
TEST_F(Outcome, FriendsDataReadyGoesToTheLastAsker) {
  MyGlobalDataMgr* global = MySingleton<MyGlobalDataMgr>::GetInstance();
  FriendData played;
  played.facebookID_ = "1";
  played.allGames_ = 3;
  FriendData never;
  never.facebookID_ = "2";
  global->SetFriendRankData(played);
  global->SetFriendRankData(never);
  MySingleton<MyUIMgr>::GetInstance()->SetFriendsRequester(eUIRanking);
  service->APICommonFinish(eAPIGetFriend, eResultSuccess);
  Deliver();
  EXPECT_EQ(Commands(eUIRanking), std::vector<std::string>{"9"});
  EXPECT_TRUE(global->friendDataLoaded_);
  EXPECT_EQ(global->GetFriends().count("2"), 0u);  // no server record: removed
  EXPECT_EQ(global->GetFriends().count("1"), 1u);
}

// Logging in has three local endings here: 1005 without a network, immediate success for an
// account that was never linked, and 1014 when already logged in.
TEST_F(Outcome, LoginEndsLocallyWithoutNetworkOrLink) {
  service->Login();  // no network
  Deliver();
  EXPECT_EQ(NoticeTexts(), std::vector<std::string>{"13:code 1005"});
  EXPECT_FALSE(service->IsLoggedIn());

  SetNetwork(true);
  // The wins are added before the login because a successful login runs the achievements, which
  // the flags below depend on.
  role->_AddWinGameCount(10);
  service->Login();  // never linked: logged in at once, nothing sent
  Deliver();
  EXPECT_TRUE(service->IsLoggedIn());
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(Commands(eUITop), std::vector<std::string>{"3"});
  EXPECT_NE(role->GetAchieveCursors(), nullptr);
  EXPECT_EQ(role->GetRoleOwnKeep().GetFlags(), "0101");  // the achievements ran

  // Drops the notices left from the successful login, so the next check sees only the one for the
  // repeated login.
  TakeNotices();
  service->Login();
  Deliver();
  EXPECT_EQ(NoticeTexts(), std::vector<std::string>{"13:code 1014"});
}

TEST_F(Outcome, AccountCallsSendOnlyWithNetwork) {
  service->CreateAccount("fb", "Name");
  service->GetFBID("fb");
  service->LinkFacebook(true);
  service->LinkFacebook(false);
  service->RefreshFromServer();
  Deliver();
  EXPECT_TRUE(sent.empty());
  // Five calls without a network leave only two notices, since some kinds of outcome end silently.
  EXPECT_EQ(NoticeTexts(), (std::vector<std::string>{"13:code 1005", "13:code 1004"}));

  SetNetwork(true);
  role->SetFacebookToken("fb-user");
  // The id found on the server is what LinkFacebook(true) sends as FBObjID; the role's own token
  // is not used in that call.
  MySingleton<MyGlobalDataMgr>::GetInstance()->foundFacebookID_ = "found";
  service->CreateAccount("fb-user", "Ann");
  service->GetFBID("fb-user");
  service->LinkFacebook(true);
  service->RefreshFromServer();  // not linked yet
  Deliver();
  // Four calls were made but three were sent: the refresh needs a linked account and ends locally.
  ASSERT_EQ(sent.size(), 3u);
  EXPECT_EQ(sent[0].sid, eSIDCreateAccount);
  EXPECT_EQ(sent[0].parameter, R"({"FBID":"fb-user","Name":"Ann"})");
  EXPECT_EQ(sent[1].parameter, R"({"FBID":"fb-user"})");
  EXPECT_EQ(sent[2].sid, eSIDLinkFromServer);
  EXPECT_EQ(sent[2].parameter, R"({"ObjID":"","FBObjID":"found"})");

  sent.clear();
  // With false there is no server record to join, so the whole local role goes out to create one.
  service->LinkFacebook(false);  // first link: a new server record
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].sid, eSIDLinkFromNew);
  EXPECT_EQ(
      sent[0].parameter,
      R"({"ObjID":"","FBID":"fb-user","Name":"Player","RoleZip":"01","RoleID":1,)"
      R"("SkillZip":"\u0001\u0001\u0001\u0001\u0001\u0001\u0001","LV":1,"EXP":0,"Money":100,"Diamond":0,)"
      R"("AllGames":0,"WinGames":0,"AllQAs":0,"WinQAs":0,"WinMoney":0,"Friends":0,"BuffScore":22,)"
      R"("ExtraZip":"{\"a\":false}"})");
}

}  // namespace
