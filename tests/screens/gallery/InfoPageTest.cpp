// The player's page: name, level and experience, statistics with their ratios and the shortened
// coins won, bonus percentages, page switching and its commands.
#include <gtest/gtest.h>

#include "Base/MySingleton.h"
#include "Engine/ui/LoadingBar.h"
#include "Keep/MyRoleKeep.h"
#include "PreMgr/MyUIMgr.h"
#include "UI/UIInfo.h"
#include "screens/gallery/GalleryFixture.h"
#include "support/game/CoreFixture.h"

namespace {

// Checks what the player's page prints by changing the profile singleton, opening the panel
// through the gallery fixture and reading its labels by node name. Profile changes come before the
// panel is shown: the coins test, which changes the profile while the panel exists, shows it again
// before each reading. Page and command tests drive the same panel by taps and by commands sent
// through the UI manager.
class InfoPage : public GalleryFixture {
 protected:
  MyRoleKeep* Profile() const { return MySingleton<MyRoleKeep>::GetInstance(); }
  // The command reaches the panel through its index eUIInfo. Its argument points to a local flag,
  // so it is valid only until this method returns; the step then runs a frame before labels are
  // read.
  void Reopen(UIInfo* panel) {
    bool show = true;
    MySingleton<MyUIMgr>::GetInstance()->RunUI(eUIInfo, eUIRunShow, &show);
    Step();
    (void)panel;
  }
};

TEST_F(InfoPage, FreshProfileShowsZeroRatiosAndTheFirstLevel) {
  UIInfo* panel = OpenInfo();
  ASSERT_TRUE(panel->IsVisible());
  EXPECT_TRUE(Find(panel, "RoleInfo_Info")->IsVisible());
  EXPECT_FALSE(Find(panel, "RoleShadow")->IsVisible());
  EXPECT_EQ(TextOf(panel, "RoleInfo_Name"), Profile()->GetName());
  EXPECT_EQ(TextOf(panel, "RoleInfo_Lv"), "1");
  EXPECT_EQ(TextOf(panel, "RoleInfo_Exp"), "100");  // level 1 ends at 100 experience
  EXPECT_EQ(TextOf(panel, "RoleInfo_Text_1_1"), "0 played, 0 won");
  // With nothing played the divisor is 0, and the page must still print a plain zero ratio. The
  // same holds for the answer ratio in Text_4_1.
  EXPECT_EQ(TextOf(panel, "RoleInfo_Text_2_1"), "0.0%");
  EXPECT_EQ(TextOf(panel, "RoleInfo_Text_3_1"), "0");
  EXPECT_EQ(TextOf(panel, "RoleInfo_Text_4_1"), "0.0%");
  EXPECT_EQ(TextOf(panel, "RoleInfo_Text_5_1"), "0");
  EXPECT_FLOAT_EQ(static_cast<vx::ui::LoadingBar*>(Find(panel, "RoleInfo_ExpPa"))->GetPercent(), 0.0f);
}

// Ratios carry one decimal: 3 of 8 matches is 37.5% and 30 of 40 answers is 75.0%.
TEST_F(InfoPage, StatisticsAndExperienceOfAPlayedProfile) {
  Profile()->_AddAllGameCount(8);
  Profile()->_AddWinGameCount(3);
  Profile()->_AddAllQACount(40);
  Profile()->_AddWinQACount(30);
  Profile()->_AddExp(190);  // level 2 runs from 101 to 280: 90 of 180 done
  UIInfo* panel = OpenInfo();
  EXPECT_EQ(TextOf(panel, "RoleInfo_Lv"), "2");
  // The label counts down to the level's end, as the fresh profile's 100 shows: 280 - 190 = 90.
  // The experience gained in the level, 190 - 100, is also 90.
  EXPECT_EQ(TextOf(panel, "RoleInfo_Exp"), "90");
  EXPECT_FLOAT_EQ(static_cast<vx::ui::LoadingBar*>(Find(panel, "RoleInfo_ExpPa"))->GetPercent(), 50.0f);
  EXPECT_EQ(TextOf(panel, "RoleInfo_Text_1_1"), "8 played, 3 won");
  EXPECT_EQ(TextOf(panel, "RoleInfo_Text_2_1"), "37.5%");
  EXPECT_EQ(TextOf(panel, "RoleInfo_Text_3_1"), "30");
  EXPECT_EQ(TextOf(panel, "RoleInfo_Text_4_1"), "75.0%");
  // The expected bonuses come from the profile's own getters, so these lines check which label
  // shows which bonus, not the amounts.
  EXPECT_EQ(TextOf(panel, "RoleInfo_Text_6_1"), std::to_string(Profile()->GetLevelCoinBonus()) + "%");
  EXPECT_EQ(TextOf(panel, "RoleInfo_Text_7_1"), std::to_string(Profile()->GetLevelScoreBonus()) + "%");
  EXPECT_EQ(TextOf(panel, "RoleInfo_Text_8_1"), std::to_string(Profile()->GetLevelExpBonus()) + "%");
}

TEST_F(InfoPage, CoinsWonAreShortenedWithTheUnitOfTheirStep) {
  // Amounts are cut, not rounded, and the unit text supplies the zeros: 1234567 / 10000 gives 123,
  // plus "0K" is "1230K"; 123456789 / 100000000 gives 1, plus "00M" is "100M". Below 10000 the
  // full number stays, with separators.
  struct Case {
    int64_t won;
    const char* shown;
  };
  // Units are texts 8, 9 and 10 of the message table: "0K", "00M", "T".
  const Case cases[] = {
      {9999, "9,999"}, {10000, "10K"}, {1234567, "1230K"}, {123456789, "100M"}, {12345678901234, "12T"}};
  UIInfo* panel = OpenInfo();
  int64_t total = 0;
  for (const Case& c : cases) {
    // The profile only adds, so each case passes the difference to the previous total; from 9999
    // to 10000 that is 1.
    Profile()->_AddWinMoney(c.won - total);
    total = c.won;
    Reopen(panel);
    EXPECT_EQ(TextOf(panel, "RoleInfo_Text_5_1"), c.shown) << c.won;
  }
}

TEST_F(InfoPage, ButtonsSwitchPagesAndCloseWithAClick) {
  UIInfo* panel = OpenInfo();
  // Drops sounds made while opening, so the list below holds exactly the three taps.
  TakeSounds();
  Tap(Find(panel, "RoleInfo_RoleChoose"));
  EXPECT_FALSE(Find(panel, "RoleInfo_Info")->IsVisible());
  EXPECT_TRUE(Find(panel, "RoleShadow")->IsVisible());
  Tap(Find(panel, "RoleShadow_RoleInfo"));
  EXPECT_TRUE(Find(panel, "RoleInfo_Info")->IsVisible());
  EXPECT_FALSE(Find(panel, "RoleShadow")->IsVisible());
  Tap(Find(panel, "RoleInfo_Home"));
  EXPECT_FALSE(panel->IsVisible());
  EXPECT_EQ(TakeSounds(), (std::vector<std::string>{"Click", "Click", "Click"}));
  // Opening again starts on the info page.
  Reopen(panel);
  EXPECT_TRUE(Find(panel, "RoleInfo_Info")->IsVisible());
}

TEST_F(InfoPage, UnknownCommandIsRefusedWithCode1031) {
  OpenInfo();
  LogCapture log;
  EXPECT_FALSE(MySingleton<MyUIMgr>::GetInstance()->RunUI(eUIInfo, eUIRunRefreshSkill));
  EXPECT_TRUE(log.Contains("[Error] Error Common! UIIndex = 0, Common = 21"));
}

}  // namespace
