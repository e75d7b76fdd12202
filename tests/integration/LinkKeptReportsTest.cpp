// A link that keeps the device's data sends the whole local profile, which already holds the
// changes of the reports still kept for the server: those reports are dropped then, so that no
// change counts twice on the linked account.
#include <gtest/gtest.h>

#include "PreMgr/MyGlobalDataMgr.h"
#include "Service/ServiceOutbox.h"
#include "integration/WireFixture.h"

namespace {

class LinkKeptReports : public wiretest::WireFixture {
 protected:
  size_t KeptReports() const {
    const std::vector<uint8_t> bytes = keeptest::ReadFile(dir_.File("outbox.bin"));
    ServiceOutbox::Contents contents;
    if (ServiceOutbox::Decode(bytes.data(), bytes.size(), contents) != ServiceOutbox::Status::kOk) return 99;
    return contents.entries.size();
  }
};

TEST_F(LinkKeptReports, ALinkKeepingTheLocalDataDropsTheReportsItCarries) {
  LinkOnServer(R"("Money":100)");
  ASSERT_TRUE(server.ArmFault(R"({"sid":10255,"fault":"drop"})"));
  service->UpdateMoney(50, 0);
  ASSERT_TRUE(Settle());
  ASSERT_EQ(KeptReports(), 1U);
  ASSERT_TRUE(server.ClearFaults());

  MySingleton<MyGlobalDataMgr>::GetInstance()->foundFacebookID_ = kFacebookObject;
  service->LinkFacebook(false);
  ASSERT_TRUE(PumpUntil([&] { return !Uids(10209).empty(); }));
  ASSERT_TRUE(Settle());
  EXPECT_EQ(KeptReports(), 0U);
  const rapidjson::Document stored = Stored();
  ASSERT_TRUE(stored.IsObject());
  EXPECT_EQ(stored["Money"].GetInt64(), role->GetMoney());
  EXPECT_EQ(role->GetMoney(), 150);
  // The dropped report's only attempt was the one that failed.
  EXPECT_EQ(Uids(10255).size(), 1U);
}

TEST_F(LinkKeptReports, AReportMadeAfterTheLinkWasSentStillGoesOut) {
  LinkOnServer(R"("Money":100)");
  MySingleton<MyGlobalDataMgr>::GetInstance()->foundFacebookID_ = kFacebookObject;
  ASSERT_TRUE(server.ArmFault(R"({"sid":10209,"fault":"delay","seconds":0.3})"));
  service->LinkFacebook(false);
  service->UpdateMoney(50, 0);
  ASSERT_TRUE(PumpUntil([&] { return !Uids(10255).empty(); }));
  ASSERT_TRUE(Settle());
  EXPECT_EQ(KeptReports(), 0U);
  EXPECT_EQ(Stored()["Money"].GetInt64(), 150);
  EXPECT_EQ(role->GetMoney(), 150);
}

}  // namespace
