// Transport failures: a stopped server, one that never answers and one that answers HTTP 500
// each give the network notice, hang nothing and leave the profile as it was; and every call a
// screen waits for still answers that screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "PreMgr/MyGlobalDataMgr.h"
#include "integration/WireFixture.h"

namespace {

using WireFaults = wiretest::WireFixture;

TEST_F(WireFaults, DeadSilentOrFailingServersGiveTheNetworkNoticeAndKeepTheProfile) {
  LinkOnServer(R"("Money":999999,"EXP":150)");
  ReferenceServer stopped;
  ASSERT_TRUE(stopped.IsRunning());
  const std::string stoppedUrl = stopped.Url();
  stopped.Stop();

  struct Case {
    const char* name;
    const char* fault;  // empty: the stopped server
    long code;
  };
  const Case cases[] = {
      {"stopped", "", 0},
      {"never answers", R"({"sid":"*","fault":"delay","seconds":300,"count":0})", 0},
      {"HTTP 500", R"({"sid":"*","fault":"http500","count":0})", 500},
  };
  // The shipped limit is 15 s; the path is the same. Each manager reads it when it is built.
  vx::Settings::Get().Set("httpTimeoutMs", "1000");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(server.ClearFaults());
    if (c.fault[0] == '\0') {
      vx::Settings::Get().Set("serverUrl", stoppedUrl);
    } else {
      UseServer(server);
      ASSERT_TRUE(server.ArmFault(c.fault));
    }
    const std::vector<uint8_t> saved = keeptest::ReadFile(Path(MyRoleKeep::kFileName));
    const int64_t money = role->GetMoney();
    MyServiceMgr fresh;  // logged out, as at start-up
    fresh.Login();
    ASSERT_TRUE(Settle());
    EXPECT_FALSE(fresh.IsLoggedIn());
    EXPECT_EQ(role->GetMoney(), money);
    EXPECT_EQ(keeptest::ReadFile(Path(MyRoleKeep::kFileName)), saved);
    const std::vector<std::string> notices = NoticeTexts();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].rfind("16:", 0), 0u) << notices[0];
    EXPECT_NE(notices[0].find(std::to_string(c.code)), std::string::npos) << notices[0];
  }
}

// Every call with a waiting screen gets its outcome although no usable reply came: none at all, a
// spoiled one, a "try later", or the reply of another call.
TEST_F(WireFaults, ScreensWaitingForAnUnansweredCallStillGetTheirAnswer) {
  LinkOnServer();
  MyUIMgr* ui = MySingleton<MyUIMgr>::GetInstance();
  MyGlobalDataMgr* global = MySingleton<MyGlobalDataMgr>::GetInstance();
  int skillLevel = 3;
  struct Case {
    const char* name;
    std::function<void()> call;
    int panel;
    std::string command;
  };
  const std::vector<Case> cases = {
      // The start's report waits in the outbox for the server: the match is played.
      {"start a match", [&] { service->StartGame(10, 5); }, eUILevel, "19:true"},
      {"opponents", [&] { service->GetEnemyData(3); }, eUILevel, "20"},
      {"board by games won", [&] { service->GetWorldWinGamesBoard(); }, eUIRanking, "14"},
      {"board by coins won", [&] { service->GetWorldWinMoneyBoard(); }, eUIRanking, "14"},
      {"friends' numbers", [&] { service->GetFriendData("fb-a;fb-b"); }, eUIFriend, "9"},
      {"skills", [&] { service->SetSkillLV(static_cast<uint16_t>(3 << 8 | ++skillLevel)); }, eUISkill, "21"},
  };
  struct Fault {
    const char* rule;
    bool noticed;  // the failure itself shows a notice
  };
  for (const Fault& fault : {Fault{R"({"sid":"*","fault":"drop","count":0})", true},
                             Fault{R"({"sid":"*","fault":"badgzip","count":0})", true},
                             Fault{R"({"sid":"*","fault":"result","result":2,"count":0})", false},
                             Fault{R"({"sid":"*","fault":"sid","value":10501,"count":0})", false}}) {
    ASSERT_TRUE(server.ClearFaults());
    ASSERT_TRUE(server.ArmFault(fault.rule));
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + " / " + fault.rule);
      ui->SetFriendsRequester(eUIFriend);
      Commands(c.panel).clear();
      c.call();
      ASSERT_TRUE(Settle());
      const std::vector<std::string>& got = Commands(c.panel);
      EXPECT_NE(std::find(got.begin(), got.end(), c.command), got.end());
      const std::vector<std::string> notices = NoticeTexts();
      if (fault.noticed) {
        EXPECT_GE(notices.size(), 1u);
      }
      EXPECT_LE(notices.size(), 2u);  // the failure's own notice and at most one more
    }
    // The match could start: its opponents are the examples.
    ASSERT_EQ(service->GetEnemyList().size(), 3u);
    EXPECT_STREQ(service->GetEnemyList()[0].name_, "Mirt");
    EXPECT_TRUE(global->IsRankLoaded(0));
    EXPECT_TRUE(global->IsRankLoaded(1));
    service->EndGame(0, 0, 0, 0);  // empties the opponent list
    ASSERT_TRUE(Settle());
    NoticeTexts();
  }
}

}  // namespace
