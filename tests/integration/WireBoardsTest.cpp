// Boards, opponents and friends' numbers from the reference server: the player's own board row
// first and rows appended to the board last asked for; opponents filled up, trimmed, cut and
// re-roled as the rules say; friends merged and those without a match removed.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Keep/PlayerBaseInfo.h"
#include "PreMgr/MyGlobalDataMgr.h"
#include "integration/WireFixture.h"

namespace {

using WireBoards = wiretest::WireFixture;

MyGlobalDataMgr* Global() {
  return MySingleton<MyGlobalDataMgr>::GetInstance();
}

// `text` as a JSON string.
std::string Quoted(const char* text) {
  std::string out = "\"";
  for (const char* c = text; *c != '\0'; ++c) {
    if (*c == '"' || *c == '\\') out += '\\';
    out += *c;
  }
  return out + "\"";
}

std::vector<std::string> Names(const std::vector<EnemyData>& enemies) {
  std::vector<std::string> names;
  for (const EnemyData& e : enemies) names.emplace_back(e.name_);
  return names;
}

TEST_F(WireBoards, ThePlayersRowComesFirstAndRowsGoToTheBoardLastAskedFor) {
  role->_AddWinMoney(5000);
  Global()->SetRankIndex(1);
  service->GetWorldWinMoneyBoard();
  ASSERT_TRUE(PumpUntil([&] { return Global()->IsRankLoaded(1); }));
  const std::list<RankData>& coins = Global()->GetRankList(1);
  ASSERT_GT(coins.size(), 1u);
  EXPECT_TRUE(Global()->GetRankList(0).empty());
  EXPECT_EQ(coins.front().name_, "");  // the player's own row: its key is the player's rank
  EXPECT_EQ(coins.front().value_, 5000);
  EXPECT_GE(coins.front().key_, 1);
  const size_t rows = coins.size();

  // The games board, asked for while the index still names the coins board, lands there too.
  service->GetWorldWinGamesBoard();
  ASSERT_TRUE(PumpUntil([&] { return Global()->IsRankLoaded(0); }));
  EXPECT_EQ(Global()->GetRankList(1).size(), 2 * rows);
  EXPECT_TRUE(Global()->GetRankList(0).empty());
  EXPECT_EQ(Commands(eUIRanking), (std::vector<std::string>{"14", "14"}));
}

TEST_F(WireBoards, OpponentsFollowTheRulesWhateverTheServerSends) {
  struct Case {
    const char* name;
    const char* parameter;  // replaces the server's rows; empty: the server's own
    bool published;
    std::vector<std::string> expected;  // empty: three rows of the server's
  };
  const Case cases[] = {
      {"one for three", R"([["Solo",2,3,0]])", true, {"Solo", "Mirt", "Danu"}},
      {"five for three",
       R"([["A",1,2,0],["B",1,2,0],["C",1,2,0],["D",1,2,0],["E",1,2,0]])",
       true,
       {"A", "B", "C", "D"}},
      {"a long name",
       R"([["Twenty characters!!",1,2,0],["B",1,2,0],["C",1,2,0]])",
       true,
       {"Twenty character", "B", "C"}},
      {"not published", "", false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.parameter[0] != '\0') {
      ASSERT_TRUE(
          server.ArmFault(R"({"sid":10262,"fault":"parameter","parameter":)" + Quoted(c.parameter) + "}"));
    }
    service->PublishResponse(c.published ? 1 : 0);
    Commands(eUILevel).clear();
    service->GetEnemyData(3);
    ASSERT_TRUE(PumpUntil([&] { return !Commands(eUILevel).empty(); }));
    if (c.expected.empty()) {
      ASSERT_EQ(service->GetEnemyList().size(), 3u);
      for (const EnemyData& enemy : service->GetEnemyList()) {
        EXPECT_EQ(enemy.roleID_, 1);
        for (const char* example : MyServiceMgr::kExampleEnemies) EXPECT_STRNE(enemy.name_, example);
      }
    } else {
      EXPECT_EQ(Names(service->GetEnemyList()), c.expected);
    }
    service->EndGame(0, 0, 0, 0);
    ASSERT_TRUE(Settle());
    NoticeTexts();
  }
  service->PublishVersionRequest();

  // Level 1 with the range of 2 asks for levels 0 to 3.
  const rapidjson::Document log = server.Requests(10262);
  const auto& parameter = log["requests"][0]["parameter"];
  EXPECT_EQ(parameter["MinLV"].GetInt(), 0);
  EXPECT_EQ(parameter["MaxLV"].GetInt(), 3);
  EXPECT_EQ(parameter["Num"].GetInt(), 3);
}

TEST_F(WireBoards, FriendsNumbersMergeAndFriendsWithoutAMatchGo) {
  LinkOnServer();
  // The first six seeded players; the sixth has never played. The last id has no record.
  std::string ids;
  for (int i = 0; i < 6; ++i) {
    FriendData friendData;
    friendData.facebookID_ = "90000000000000" + std::to_string(i);
    friendData.name_ = "Facebook name " + std::to_string(i);
    friendData.pictureUrl_ = "http://pictures.invalid/" + std::to_string(i);
    Global()->SetFriendFBData(friendData);
    ids += (ids.empty() ? "" : ";") + friendData.facebookID_;
  }
  FriendData stranger;
  stranger.facebookID_ = "fb-no-record";
  Global()->SetFriendFBData(stranger);
  ids += ";fb-no-record";
  MySingleton<MyUIMgr>::GetInstance()->SetFriendsRequester(eUIFriend);

  service->GetFriendData(ids.c_str());
  ASSERT_TRUE(PumpUntil([&] { return Global()->friendDataLoaded_; }));
  ASSERT_TRUE(Settle());
  const auto& friends = Global()->GetFriends();
  ASSERT_EQ(friends.size(), 5u);
  EXPECT_EQ(friends.count("900000000000005"), 0u);
  EXPECT_EQ(friends.count("fb-no-record"), 0u);
  const FriendData& first = friends.at("900000000000000");
  EXPECT_EQ(first.name_, "Facebook name 0");  // the Facebook name and picture stay
  EXPECT_EQ(first.pictureUrl_, "http://pictures.invalid/0");
  const rapidjson::Document bot = server.Profile("FBID=900000000000000");
  EXPECT_EQ(first.allGames_, bot["AllGames"].GetInt());
  EXPECT_EQ(first.winMoney_, bot["WinMoney"].GetInt64());
  EXPECT_EQ(first.level_, bot["LV"].GetInt());
  EXPECT_EQ(Commands(eUIFriend), std::vector<std::string>{"9"});
}

// A reply parameter with a missing or mistyped member is one that failed to parse: the handler's
// own line, nothing stored, and the call's failure outcome where it has one.
TEST_F(WireBoards, BrokenReplyParametersGiveTheHandlersParseLine) {
  LinkOnServer(R"("Name":"Stored")");
  role->SetName("Local");
  MyServiceMgr fresh;  // logged out, for the log-in case
  struct Case {
    const char* name;
    int sid;
    const char* parameter;
    std::function<void()> call;
    const char* line;
  };
  const std::vector<Case> cases = {
      {"opponent level as text", 10262, R"([["Bo","3",2,0]])", [&] { service->GetEnemyData(3); },
       "MyServiceMgr::GetEnemyFinish parse fail, [[\"Bo\",\"3\",2,0]]"},
      {"board not an array", 10261, R"({"rows":[]})", [&] { service->GetWorldWinMoneyBoard(); },
       "MyGAEMgr::GetWorldWinMoneyBoardFinish is not arrray, {\"rows\":[]}"},
      {"profile without its members", 10206, R"({"Name":"Only"})", [&] { fresh.Login(); },
       "MyServiceMgr::LoginFinish parse fail, {\"Name\":\"Only\"}"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(server.ArmFault(R"({"sid":)" + std::to_string(c.sid) +
                                R"(,"fault":"parameter","parameter":)" + Quoted(c.parameter) + "}"));
    LogCapture log;
    c.call();
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(log.Contains(c.line));
    EXPECT_NE(NoticeTexts().size(), 0u);
  }
  EXPECT_EQ(Names(service->GetEnemyList()), (std::vector<std::string>{"Mirt", "Danu", "Krell"}));
  EXPECT_TRUE(Global()->IsRankLoaded(1));
  EXPECT_TRUE(Global()->GetRankList(1).empty());
  EXPECT_FALSE(fresh.IsLoggedIn());
  EXPECT_EQ(role->GetName(), "Local");
}

}  // namespace
