// The envelope on the wire: request numbers, matching replies by number, and every kind of
// reply the manager must refuse, against the reference server through the real client.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PreMgr/MyGlobalDataMgr.h"
#include "integration/WireFixture.h"

namespace {

using Wire = wiretest::WireFixture;

TEST_F(Wire, RequestNumbersRiseFromOneAndEveryCheckValueHolds) {
  {
    MyServiceMgr fresh;  // a manager as at start-up
    fresh.GetWorldWinGamesBoard();
    fresh.GetWorldWinMoneyBoard();
    fresh.GetWorldWinGamesBoard();
    EXPECT_EQ(fresh.GetWaitList(), (std::vector<int>{1, 2, 3}));
    ASSERT_TRUE(PumpUntil([&] { return fresh.GetWaitList().empty(); }));
    ASSERT_TRUE(Settle());
  }
  EXPECT_EQ(Uids(10260), (std::vector<int>{1, 3}));
  EXPECT_EQ(Uids(10261), (std::vector<int>{2}));
  const rapidjson::Document log = server.Requests();
  for (const auto& entry : log["requests"].GetArray()) EXPECT_TRUE(entry["checkOk"].GetBool());
}

TEST_F(Wire, TwoRepliesAnsweredInTheOppositeOrderAreBothHandled) {
  ASSERT_TRUE(server.ArmFault(R"({"sid":10262,"fault":"delay","seconds":1})"));
  service->GetEnemyData(2);
  service->GetWorldWinGamesBoard();
  ASSERT_EQ(service->GetWaitList().size(), 2u);
  ASSERT_TRUE(PumpUntil([&] { return !Commands(eUIRanking).empty(); }));
  EXPECT_TRUE(Commands(eUILevel).empty());  // the opponents' reply is still on its way
  EXPECT_EQ(service->GetWaitList().size(), 1u);
  ASSERT_TRUE(PumpUntil([&] { return !Commands(eUILevel).empty(); }));
  EXPECT_TRUE(service->GetWaitList().empty());
  ASSERT_EQ(service->GetEnemyList().size(), 2u);
  for (const EnemyData& enemy : service->GetEnemyList()) {
    for (const char* example : MyServiceMgr::kExampleEnemies) EXPECT_STRNE(enemy.name_, example);
  }
  EXPECT_FALSE(MySingleton<MyGlobalDataMgr>::GetInstance()->GetRankList(0).empty());
  EXPECT_TRUE(NoticeTexts().empty());
}

// Each fault spoils the reply of one money report from a linked profile: the reply is
// refused with its line, the call's outcome never comes, the local change stays.
TEST_F(Wire, SpoiledRepliesAreRefusedWithTheirLine) {
  LinkOnServer();
  struct Case {
    const char* fault;
    const char* line;  // empty: the reply is accepted
    bool leavesWaitList;
  };
  const Case cases[] = {
      {R"({"sid":10255,"fault":"badgzip"})", "MyServiceMgr::GetResponse unzip fail", false},
      {R"({"sid":10255,"fault":"oversize","bytes":20000})", "MyServiceMgr::GetResponse unzip fail", false},
      {R"({"sid":10255,"fault":"badcheck"})", "MyServiceMgr::GetResponse check fail, {", false},
      {R"({"sid":10255,"fault":"omit","members":["PlayerID"]})", "MyServiceMgr::GetResponse data fail, {",
       false},
      {R"({"sid":10255,"fault":"omit","members":["Time"]})", "", true},
      {R"({"sid":10255,"fault":"sid","value":10999})", "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fault);
    ASSERT_TRUE(server.ArmFault(c.fault));
    const int64_t before = role->GetMoney();
    LogCapture log;
    service->UpdateMoney(5, 0);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(role->GetMoney(), before + 5);
    EXPECT_EQ(service->GetWaitList().empty(), c.leavesWaitList);
    const std::vector<std::string> notices = NoticeTexts();
    if (c.line[0] == '\0') {
      EXPECT_FALSE(log.Contains("MyServiceMgr::GetResponse"));
      EXPECT_TRUE(notices.empty());
    } else {
      EXPECT_TRUE(log.Contains(c.line));
      ASSERT_EQ(notices.size(), 1u);  // the error report's own notice, nothing from the call
      EXPECT_NE(notices[0].find("104"), std::string::npos) << notices[0];
    }
    while (!service->GetWaitList().empty()) service->RemoveWaitUID(service->GetWaitList().front());
  }
  // Every report was applied by the server: the faults spoil only the replies.
  EXPECT_EQ(Stored()["Money"].GetInt64(), role->GetMoney());
}

TEST_F(Wire, AReplayedNumberIsNotWaitingAndChangesNothingElse) {
  LinkOnServer();
  service->UpdateMoney(1, 0);
  ASSERT_TRUE(Settle());
  ASSERT_TRUE(service->GetWaitList().empty());
  ASSERT_TRUE(server.ArmFault(R"({"sid":"*","fault":"replayuid"})"));
  LogCapture log;
  service->UpdateMoney(2, 0);
  const std::vector<int> waiting = service->GetWaitList();
  ASSERT_TRUE(Settle());
  EXPECT_TRUE(log.Contains("MyServiceMgr::GetResponse uid is not waiting"));
  EXPECT_EQ(service->GetWaitList(), waiting);  // its own number never came back
  const std::vector<std::string> notices = NoticeTexts();
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_NE(notices[0].find("104"), std::string::npos);
}

}  // namespace
