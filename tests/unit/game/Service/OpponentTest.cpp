// Opponents for a match, the boards and the friends' numbers.
#include <gtest/gtest.h>

#include "PreMgr/MyGlobalDataMgr.h"
#include "support/game/ServiceTestSupport.h"

namespace {

using servicetest::ServiceFixture;
using Opponents = ServiceFixture;

// Tests compare names alone, because an example opponent's role number is only known to lie within
// a range.
std::vector<std::string> Names(const std::vector<EnemyData>& enemies) {
  std::vector<std::string> names;
  for (const EnemyData& e : enemies) names.emplace_back(e.name_);
  return names;
}

TEST_F(Opponents, WithoutNetworkEveryOpponentIsAnExample) {
  role->_AddExp(150);  // level 2
  service->GetEnemyData(3);
  // The examples are not filled in by the call itself; they appear once the posted outcome is
  // delivered.
  EXPECT_TRUE(service->GetEnemyList().empty());
  Deliver();
  EXPECT_EQ(Names(service->GetEnemyList()), (std::vector<std::string>{"Mirt", "Danu", "Krell"}));
  // Examples are matched to the player: they take the player's own level, 2 after 150 experience,
  // and the player's score bonus, while the role may be any from 1 to 9.
  for (const EnemyData& e : service->GetEnemyList()) {
    EXPECT_EQ(e.level_, 2);
    EXPECT_EQ(e.buffScore_, role->GetScoreBonus());
    EXPECT_GE(e.roleID_, 1);
    EXPECT_LE(e.roleID_, 9);
  }
  EXPECT_EQ(Commands(eUILevel), std::vector<std::string>{"20"});
  // Ending the game empties the list, so the opponents of one match cannot leak into the next.
  service->EndGame(0, 0, 0, 0);
  EXPECT_TRUE(service->GetEnemyList().empty());
}

// Three opponents are asked for and one row arrives, so GetEnemyFinish adds two examples behind
// it. The row's 20-letter name is cut to 16, ending at P.
TEST_F(Opponents, TheServersRowsComeFirstAndTheCountIsMet) {
  SetNetwork(true);
  service->GetEnemyData(3);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].parameter, R"({"FBObjID":"","MinLV":0,"MaxLV":3,"Num":3})");
  service->GetEnemyResult("ABCDEFGHIJKLMNOPQRST", 7, 4, 12);
  service->GetEnemyFinish(eResultSuccess);
  EXPECT_EQ(Names(service->GetEnemyList()), (std::vector<std::string>{"ABCDEFGHIJKLMNOP", "Mirt", "Danu"}));
  EXPECT_EQ(service->GetEnemyList()[0].roleID_, 4);
  EXPECT_EQ(service->GetEnemyList()[0].level_, 7);

  service->EndGame(0, 0, 0, 0);
  service->GetEnemyData(1);
  for (const char* name : {"a", "b", "c"}) service->GetEnemyResult(name, 1, 2, 0);
  service->GetEnemyFinish(eResultSuccess);  // two too many: one goes
  EXPECT_EQ(Names(service->GetEnemyList()), (std::vector<std::string>{"a", "b"}));

  // With the published flag clear every opponent is role 1.
  service->EndGame(0, 0, 0, 0);
  service->PublishResponse(0);
  // The row carries role 5, but the cleared flag turns it into role 1.
  service->GetEnemyResult("x", 1, 5, 0);
  EXPECT_EQ(service->GetEnemyList()[0].roleID_, 1);
  // Sets the flag again. It lives in a singleton, so leaving it clear would change the role
  // numbers seen elsewhere.
  service->PublishVersionRequest();
  EXPECT_TRUE(MySingleton<MyGlobalDataMgr>::GetInstance()->published_);
}

// Five are missing and there are three example names, so the fourth and fifth start again from the
// first.
TEST_F(Opponents, MoreMissingThanExamplesReuseTheNames) {
  service->GetEnemyData(5);
  Deliver();
  EXPECT_EQ(Names(service->GetEnemyList()),
            (std::vector<std::string>{"Mirt", "Danu", "Krell", "Mirt", "Danu"}));
}

TEST_F(Opponents, BoardsWithoutNetworkOnlyShowTheNotice) {
  service->GetWorldWinGamesBoard();
  service->GetWorldWinMoneyBoard();
  Deliver();
  // Each board call gives its own notice, and no command reaches the ranking panel.
  EXPECT_EQ(NoticeTexts(), (std::vector<std::string>{"7:needs network", "7:needs network"}));
  EXPECT_TRUE(Commands(eUIRanking).empty());

  SetNetwork(true);
  role->_AddWinMoney(1234);
  service->GetWorldWinMoneyBoard();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].sid, eSIDWinMoneyBoard);
  EXPECT_EQ(sent[0].parameter, R"({"WinMoney":1234})");

  MyGlobalDataMgr* global = MySingleton<MyGlobalDataMgr>::GetInstance();
  global->ResetRankData();
  // The rank index selects which list the incoming rows join: with 1 set, the row lands in list 1
  // and list 0 stays empty.
  global->SetRankIndex(1);
  service->LeaderboardResult(3, "me", 2, 1234);
  EXPECT_EQ(global->GetRankList(1).size(), 1u);
  EXPECT_TRUE(global->GetRankList(0).empty());
  global->ResetRankData();
}

// A friend's record has two sources joined by the Facebook id: Facebook gives name and picture,
// the server gives the numbers. Neither overwrites the other's part, so the name in the server's
// row is not taken.
TEST_F(Opponents, FriendsNumbersMergeIntoTheFacebookList) {
  MyGlobalDataMgr* global = MySingleton<MyGlobalDataMgr>::GetInstance();
  FriendData fb;
  fb.facebookID_ = "10";
  fb.name_ = "Ann";
  fb.pictureUrl_ = "http://p/10";
  global->SetFriendFBData(fb);
  service->GetFriendResult("10", "server name", 4, 3, 9, 5, 700);
  service->GetFriendResult("11", "server name", 1, 1, 0, 0, 0);
  const FriendData& ann = global->GetFriends().at("10");
  EXPECT_EQ(ann.name_, "Ann");
  EXPECT_EQ(ann.pictureUrl_, "http://p/10");
  EXPECT_EQ(ann.level_, 4);
  EXPECT_EQ(ann.winMoney_, 700);
  EXPECT_EQ(global->GetFriends().at("11").name_, "");
  // "11" arrived with 0 games played and is dropped, while "10" with 9 games stays.
  global->RemoveNoParseFriendData();
  EXPECT_EQ(global->GetFriends().count("11"), 0u);
  fb.name_ = "Ann B";
  global->SetFriendFBData(fb);
  EXPECT_EQ(global->GetFriends().at("10").level_, 4);  // the server's numbers stay

  service->GetFriendData("10;11");  // offline
  SetNetwork(true);
  service->GetFriendData("10;11");  // not linked
  Link();
  service->GetFriendData("10;11");
  Deliver();
  // One notice for each refused call, in call order: 1004 for the missing network, 1005 for the
  // missing link. Only the third call is sent.
  EXPECT_EQ(NoticeTexts(), (std::vector<std::string>{"13:code 1004", "13:code 1005"}));
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].parameter, R"({"FBIDList":"10;11"})");
}

}  // namespace
