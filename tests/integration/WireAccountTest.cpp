// Account calls against the reference server: log-in replaces the local profile with the
// server's, the look-up's 112 links with a new record or with the local data, a guest account.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Keep/PlayerBaseInfo.h"
#include "Keep/RoleOwnKeep.h"
#include "PreMgr/MyGlobalDataMgr.h"
#include "integration/WireFixture.h"

namespace {

using WireAccount = wiretest::WireFixture;

std::vector<int> Sids(const ReferenceServer& server) {
  std::vector<int> sids;
  const rapidjson::Document log = server.Requests();
  for (const auto& entry : log["requests"].GetArray()) sids.push_back(entry["sid"].GetInt());
  return sids;
}

TEST_F(WireAccount, LogInTakesTheServersProfileKeepsTheFarmTimeAndRecomputesTheLevel) {
  LinkOnServer(
      R"("Name":"Server Side","Money":777,"EXP":150,"Diamond":9,"AllGames":12,"WinGames":5,"WinMoney":300,)"
      R"("OwnRoles":"0110","RoleID":2,"Friends":3)");
  role->_AddMoney(5000);
  role->Refresh();
  const int64_t farmTime = role->GetBaseInfo().farmTime_;
  ASSERT_EQ(role->GetLevel(), 1);

  MyServiceMgr fresh;  // logged out, as at start-up
  fresh.Login();
  ASSERT_TRUE(PumpUntil([&] { return fresh.IsLoggedIn(); }));
  ASSERT_TRUE(Settle());
  EXPECT_EQ(role->GetName(), "Server Side");
  EXPECT_EQ(role->GetMoney(), 777);
  EXPECT_EQ(role->GetExp(), 150);
  EXPECT_EQ(role->GetLevel(), 2);
  EXPECT_EQ(role->GetDiamond(), 9);
  EXPECT_EQ(role->GetBaseInfo().allGames_, 12);
  EXPECT_EQ(role->GetBaseInfo().winMoney_, 300);
  EXPECT_EQ(role->GetBaseInfo().friendNumber_, 3);
  EXPECT_EQ(role->GetRoleID(), 2);
  EXPECT_EQ(role->GetRoleOwnKeep().GetFlags(), "0110");
  EXPECT_EQ(role->GetBaseInfo().farmTime_, farmTime);
  EXPECT_EQ(Commands(eUITop), std::vector<std::string>{"3"});

  MyRoleKeep saved;  // what the save file now holds
  saved.InitData();
  EXPECT_EQ(saved.GetMoney(), 777);
  EXPECT_EQ(saved.GetName(), "Server Side");
}

// What the player does while the log-in reply is on its way lands on the server's profile: a
// match started and played before the reply arrives is neither lost locally nor counted twice.
TEST_F(WireAccount, ChangesMadeWhileTheLogInReplyIsOnItsWayAreKept) {
  LinkOnServer(R"("Money":1000,"Diamond":5,"AllGames":3,"WinGames":1,"AllQAs":30,"WinQAs":20)");
  ASSERT_TRUE(server.ArmFault(R"({"sid":10206,"fault":"delay","seconds":0.5})"));
  MyServiceMgr fresh;  // logged out, as at start-up
  fresh.Login();
  fresh.StartGame(10, 5);  // the bot starts a match before the log-in reply is in
  fresh.EndGame(57, 150, 1, 4);
  fresh.UpdateMoney(20, 0);
  ASSERT_TRUE(PumpUntil([&] { return fresh.IsLoggedIn(); }));
  ASSERT_TRUE(Settle());
  EXPECT_GE(role->GetMoney(), 1000 - 10 + 150 + 20);  // and what missions the match completed paid
  EXPECT_EQ(role->GetExp(), 57);
  EXPECT_EQ(role->GetBaseInfo().allGames_, 4);
  EXPECT_EQ(role->GetBaseInfo().winGames_, 2);
  EXPECT_EQ(role->GetBaseInfo().allQAs_, 35);
  EXPECT_EQ(role->GetBaseInfo().winQAs_, 24);
  const rapidjson::Document stored = Stored();
  EXPECT_EQ(stored["Money"].GetInt64(), role->GetMoney());
  EXPECT_EQ(stored["EXP"].GetInt(), 57);
  EXPECT_EQ(stored["AllGames"].GetInt(), 4);
  EXPECT_EQ(stored["WinGames"].GetInt(), 2);
  EXPECT_EQ(stored["AllQAs"].GetInt(), 35);
  EXPECT_EQ(stored["WinQAs"].GetInt(), 24);
}

// The reply's handler posts the server's profile to the game thread; a stage pressed in the frame
// between the two (as the soak's bot did) still waits for that profile instead of being written
// over by it.
TEST_F(WireAccount, AMatchStartedJustAfterTheLogInReplyIsHandledIsKept) {
  LinkOnServer(R"("Money":1000,"AllGames":3,"AllQAs":30)");
  MyServiceMgr fresh;  // logged out, as at start-up
  fresh.Login();
  ASSERT_TRUE(PumpUntil([&] { return fresh.GetWaitList().empty(); }));  // the reply is in
  Deliver();                                                            // and its handler has run
  fresh.StartGame(10, 5);
  ASSERT_TRUE(PumpUntil([&] { return fresh.IsLoggedIn(); }));
  ASSERT_TRUE(Settle());
  EXPECT_EQ(role->GetMoney(), 990);
  EXPECT_EQ(role->GetBaseInfo().allGames_, 4);
  EXPECT_EQ(role->GetBaseInfo().allQAs_, 35);
  EXPECT_EQ(Stored()["Money"].GetInt64(), 990);
  EXPECT_EQ(Stored()["AllGames"].GetInt(), 4);
}
TEST_F(WireAccount, ALookUpThatFindsNothingLinksWithANewRecord) {
  role->SetFacebookToken("fb-newcomer");
  role->_AddMoney(250);
  role->Refresh();
  service->GetFBID("fb-newcomer");
  ASSERT_TRUE(PumpUntil([&] { return role->IsLinked(); }));
  ASSERT_TRUE(Settle());
  EXPECT_EQ(Sids(server), (std::vector<int>{10207, 10210}));
  const rapidjson::Document stored = server.Profile("FBObjID=" + role->GetFacebookID());
  ASSERT_TRUE(stored.IsObject());
  EXPECT_EQ(stored["Money"].GetInt64(), role->GetMoney());
  EXPECT_STREQ(stored["FBID"].GetString(), "fb-newcomer");
  EXPECT_EQ(Commands(eUIFriend), std::vector<std::string>{"10:false"});
  EXPECT_EQ(Commands(eUITop), std::vector<std::string>{"4"});
}

TEST_F(WireAccount, ALookUpThatFindsNothingForALinkedProfileLinksWithTheLocalData) {
  LinkOnServer(R"("Money":1)");
  role->SetFacebookToken("fb-second-account");
  role->_AddMoney(420);
  role->Refresh();
  service->GetFBID("fb-second-account");
  ASSERT_TRUE(PumpUntil([&] { return Sids(server).size() == 2 && service->GetWaitList().empty(); }));
  ASSERT_TRUE(Settle());
  EXPECT_EQ(Sids(server), (std::vector<int>{10207, 10209}));
  ASSERT_TRUE(role->IsLinked());
  const rapidjson::Document stored = server.Profile("FBObjID=" + role->GetFacebookID());
  ASSERT_TRUE(stored.IsObject());
  EXPECT_EQ(stored["Money"].GetInt64(), role->GetMoney());
  EXPECT_EQ(Commands(eUIFriend), std::vector<std::string>{"10:false"});
}

TEST_F(WireAccount, ALookUpThatFindsARecordOffersItsSummary) {
  ASSERT_TRUE(server.PutProfile(
      R"({"ObjID":"acc-found","FBObjID":"fbo-found","FBID":"fb-found","EXP":150,"Money":4321,"OwnRoles":"0111"})"));
  role->SetFacebookToken("fb-found");
  service->GetFBID("fb-found");
  ASSERT_TRUE(PumpUntil([&] { return !Commands(eUIFriend).empty(); }));
  EXPECT_EQ(Commands(eUIFriend), std::vector<std::string>{"11"});
  EXPECT_EQ(MySingleton<MyGlobalDataMgr>::GetInstance()->foundFacebookID_, "fbo-found");
  EXPECT_FALSE(role->IsLinked());  // the player chooses first
}

TEST_F(WireAccount, AGuestAccountIsStoredAndLogsInLocally) {
  MyServiceMgr fresh;
  fresh.CreateAccount("", "");
  ASSERT_TRUE(PumpUntil([&] { return fresh.IsLoggedIn(); }));
  ASSERT_TRUE(Settle());
  EXPECT_FALSE(role->GetAccountID().empty());
  EXPECT_FALSE(role->IsLinked());
  EXPECT_TRUE(server.Profile("ObjID=" + role->GetAccountID()).IsObject());
  EXPECT_EQ(Sids(server), std::vector<int>{10201});  // the log-in itself needs no request
}

}  // namespace
