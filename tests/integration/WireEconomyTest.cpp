// A linked profile's reports reach the server: after a run of every kind of economy call the
// server's stored profile matches the local one, field by field.
#include <gtest/gtest.h>

#include <string>

#include "Keep/ExtraKeep.h"
#include "Keep/PlayerBaseInfo.h"
#include "Keep/RoleOwnKeep.h"
#include "Keep/SkillKeep.h"
#include "integration/WireFixture.h"

namespace {

using WireEconomy = wiretest::WireFixture;

TEST_F(WireEconomy, ALinkedProfilesReportsReachTheStoredProfile) {
  LinkOnServer(R"("Money":1000,"Diamond":5)");
  {
    MyServiceMgr fresh;  // log in first, so both sides start from the server's copy
    fresh.Login();
    ASSERT_TRUE(PumpUntil([&] { return fresh.IsLoggedIn(); }));
    ASSERT_TRUE(Settle());
  }
  ASSERT_EQ(role->GetMoney(), 1000);

  service->StartGame(10, 5);
  service->EndGame(57, 150, 1, 4);  // also reports mission progress
  service->UpdateMoney(-20, 3);
  service->SetOwnRole(2);
  service->SetRoleID(2);
  service->AddSkillLV(eSkillCoin);
  service->SetFriendNumber(4);
  service->SetRanked();
  ASSERT_TRUE(Settle());
  EXPECT_TRUE(service->GetWaitList().empty());
  // The game's own notices (a mission award, a friend reward) may show; no call failed.
  for (const std::string& notice : NoticeTexts()) {
    EXPECT_EQ(notice.find("code 10"), std::string::npos) << notice;
    EXPECT_EQ(notice.find("error 104"), std::string::npos) << notice;
  }

  const rapidjson::Document stored = Stored();
  ASSERT_TRUE(stored.IsObject());
  const PlayerBaseInfo& base = role->GetBaseInfo();
  EXPECT_EQ(stored["Money"].GetInt64(), base.money_);
  EXPECT_EQ(stored["Diamond"].GetInt(), base.diamond_);
  EXPECT_EQ(stored["EXP"].GetInt(), base.exp_);
  EXPECT_EQ(stored["LV"].GetInt(), role->GetLevel());
  EXPECT_EQ(stored["AllGames"].GetInt(), base.allGames_);
  EXPECT_EQ(stored["WinGames"].GetInt(), base.winGames_);
  EXPECT_EQ(stored["AllQAs"].GetInt(), base.allQAs_);
  EXPECT_EQ(stored["WinQAs"].GetInt(), base.winQAs_);
  EXPECT_EQ(stored["WinMoney"].GetInt64(), base.winMoney_);
  EXPECT_EQ(stored["Friends"].GetInt(), base.friendNumber_);
  EXPECT_EQ(stored["RoleID"].GetInt(), base.roleID_);
  EXPECT_EQ(stored["OwnRoles"].GetString(), role->GetRoleOwnKeep().GetFlags());
  SkillKeep& skills = role->GetSkillKeep();
  EXPECT_EQ(stored["Skill"].GetString(),
            std::string(skills.GetZipData(), static_cast<size_t>(skills.GetLength())));
  EXPECT_EQ(stored["BuffScore"].GetInt(), role->GetScoreBonus());
  role->GetExtraKeep().UpdateJson();
  EXPECT_EQ(stored["Extra"].GetString(), role->GetExtraKeep().GetText());
  // The changes really happened, so the comparison above is not of two untouched profiles.
  EXPECT_EQ(base.money_, 1000 - 10 + 150 + 10 - 20 - 100);  // with the mission's award of 10
  EXPECT_EQ(base.diamond_, 5 + 3 + 4 + 30);                 // with one diamond per new friend
  EXPECT_EQ(base.friendNumber_, 4);
  EXPECT_NE(role->GetExtraKeep().GetText().find("PLAY"), std::string::npos);
}

}  // namespace
