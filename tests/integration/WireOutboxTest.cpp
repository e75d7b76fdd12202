// Reports that got no usable answer are kept and reach the server later, exactly once, before a
// log-in can replace the local profile with one that lacks them.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "Engine/base/FileWrite.h"
#include "integration/WireFixture.h"

namespace {

class WireOutbox : public wiretest::WireFixture {
 protected:
  // Both sides start from the server's copy.
  void LogIn() {
    MyServiceMgr fresh;
    Relaunch(fresh);
  }
  // A run of the game that starts from the files the last one left, and logs in.
  void Relaunch(MyServiceMgr& fresh) {
    fresh.Login();
    ASSERT_TRUE(PumpUntil([&] { return fresh.IsLoggedIn(); }));
    ASSERT_TRUE(Settle());
  }
};

TEST_F(WireOutbox, AReportTheServerRefusedReachesItAtTheNextLaunchBeforeTheLogIn) {
  LinkOnServer(R"("Money":1000,"EXP":40)");
  LogIn();
  ASSERT_TRUE(server.ArmFault(R"({"sid":10257,"fault":"http500"})"));
  service->EndGame(38, 200, 1, 5);
  ASSERT_TRUE(Settle());
  const int64_t money = role->GetMoney();
  const int32_t exp = role->GetExp();
  ASSERT_GE(money, 1200);                         // and what missions the match completed paid
  EXPECT_EQ(Stored()["Money"].GetInt64(), 1000);  // the server does not have the match yet
  NoticeTexts();

  MyServiceMgr fresh;
  Relaunch(fresh);
  EXPECT_EQ(role->GetMoney(), money);  // the log-in brought the server's copy, which has the match
  EXPECT_EQ(role->GetExp(), exp);
  EXPECT_EQ(Stored()["Money"].GetInt64(), money);
  EXPECT_EQ(Stored()["EXP"].GetInt(), exp);
  EXPECT_EQ(Uids(10257).size(), 2u);  // refused once, applied once
}

// A kill may fall between any two writes: the report must be kept before the profile that holds
// its change is saved, or the next log-in would take a saved change back from the server.
TEST_F(WireOutbox, EveryReportIsKeptBeforeTheProfileHoldingItsChangeIsSaved) {
  LinkOnServer(R"("Money":1000)");
  LogIn();
  std::vector<std::string> renamed;  // the files written, in order
  vx::FileWrite::InjectFaults([&renamed](vx::FileWrite::Step step, const std::string& path) {
    if (step == vx::FileWrite::Step::kRename) renamed.push_back(path.substr(path.rfind('/') + 1));
    return 0;
  });
  struct Uninstall {
    ~Uninstall() { vx::FileWrite::InjectFaults(nullptr); }
  } uninstall;
  const struct {
    const char* name;
    std::function<void()> change;
  } changes[] = {
      {"entry fee", [&] { service->StartGame(10, 5); }},
      {"match result", [&] { service->EndGame(20, 30, 1, 3); }},
      {"coins", [&] { service->UpdateMoney(5, 0); }},
  };
  for (const auto& c : changes) {
    SCOPED_TRACE(c.name);
    renamed.clear();
    c.change();
    const auto outbox = std::find(renamed.begin(), renamed.end(), "outbox.bin");
    const auto profile = std::find(renamed.begin(), renamed.end(), MyRoleKeep::kFileName);
    ASSERT_NE(profile, renamed.end());
    EXPECT_LT(outbox, profile);
    ASSERT_TRUE(Settle());
  }
  NoticeTexts();
}

TEST_F(WireOutbox, AReportWhoseReplyWasLostIsSentAgainAndAppliedOnce) {
  LinkOnServer(R"("Money":1000)");
  LogIn();
  ASSERT_TRUE(server.ArmFault(R"({"sid":10255,"fault":"badgzip"})"));  // applied, reply spoiled
  service->UpdateMoney(5, 0);
  ASSERT_TRUE(Settle());
  EXPECT_EQ(Stored()["Money"].GetInt64(), 1005);
  NoticeTexts();
  service->GetEnemyData(1);  // the server answers again: the kept report goes with it
  ASSERT_TRUE(Settle());
  EXPECT_EQ(Uids(10255).size(), 2u);
  EXPECT_EQ(Stored()["Money"].GetInt64(), 1005);  // the repeat was answered, not applied
  EXPECT_EQ(role->GetMoney(), 1005);

  MyServiceMgr fresh;  // nothing is left to send at the next launch
  Relaunch(fresh);
  EXPECT_EQ(Uids(10255).size(), 2u);
  EXPECT_EQ(role->GetMoney(), 1005);
}

TEST_F(WireOutbox, ReportsKeepTheirOrderAcrossAFailure) {
  LinkOnServer(R"("Money":1000)");
  LogIn();
  ASSERT_TRUE(server.ArmFault(R"({"sid":10252,"fault":"drop"})"));
  service->SetOwnRole(2);
  service->SetOwnRole(3);
  service->SetRoleID(2);  // dropped: the reports behind it wait
  service->SetRoleID(3);
  ASSERT_TRUE(Settle());
  EXPECT_EQ(Stored()["RoleID"].GetInt(), 1);
  NoticeTexts();
  service->UpdateMoney(1, 0);  // the next report sends the kept ones first, in order
  ASSERT_TRUE(Settle());
  EXPECT_EQ(Stored()["RoleID"].GetInt(), 3);
  EXPECT_EQ(Stored()["Money"].GetInt64(), 1001);
  EXPECT_EQ(role->GetRoleID(), 3);
}

}  // namespace
