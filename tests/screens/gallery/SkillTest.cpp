// The skill building: the six skills of a fresh profile, level locks, the last level, buying the
// next level after a confirmation, closing.
#include <gtest/gtest.h>

#include "Base/MySingleton.h"
#include "Engine/audio/AudioEngine.h"
#include "Engine/audio/null/NullAudioBackend.h"
#include "Engine/ui/Button.h"
#include "Engine/ui/ImageView.h"
#include "Keep/MyRoleKeep.h"
#include "PreMgr/MyUIMgr.h"
#include "UI/UISkill.h"
#include "screens/gallery/GalleryFixture.h"
#include "support/game/CoreFixture.h"

namespace {

// Skills of the fixture table: kind 1 costs 200 coins (then 800 and 2 diamonds, then its last
// level), kind 2 opens at player level 5, kind 3 starts at its last level.
class SkillScreen : public GalleryFixture {
 protected:
  // The folder given here supplies the tables that the fixture loads, so the prices, names and
  // level locks expected below are tied to its contents and must change together with them.
  SkillScreen() : GalleryFixture(VX_TEST_FIXTURES "/gallery/skills") {}
  MyRoleKeep* Profile() const { return MySingleton<MyRoleKeep>::GetInstance(); }
  // Items are addressed by position from 0, so skill kind 1 is item 0. The cast is unchecked: the
  // name must belong to a button inside that item.
  vx::ui::Button* Buy(UISkill* panel, int item) {
    return static_cast<vx::ui::Button*>(Find(panel->GetItem(item), "SkillBox_BM"));
  }
};

TEST_F(SkillScreen, FreshProfileShowsSixSkillsAtLevelZeroWithLevelOnePrices) {
  UISkill* panel = OpenSkill();
  ASSERT_TRUE(panel->IsVisible());
  ASSERT_EQ(panel->GetItemCount(), 6);
  struct Case {
    const char* icon;
    const char* name;
    const char* coins;
    const char* diamonds;
  };
  // A price of zero is printed as "0", while a skill at its last level has no price and leaves
  // both labels empty, as the third row expects.
  const Case cases[] = {
      {"Skill-06.png", "Coin Sense", "200", "0"},   {"Skill-02.png", "Sharp Mind", "300", "1"},
      {"Skill-05.png", "Bigger Barn", "", ""},      {"Skill-07.png", "Streak Master", "400", "0"},
      {"Skill-04.png", "Fast Learner", "500", "0"}, {"Skill-03.png", "Busy Farm", "600", "3"}};
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    vx::Node* item = panel->GetItem(i);
    // A missing item ends the test here, before the lookups below search inside it.
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(static_cast<vx::ui::ImageView*>(Find(item, "SkillBox_Icon"))->GetPicture(),
              std::string("Resources/UI/Skill/") + cases[i].icon);
    EXPECT_EQ(TextOf(item, "SkillBox_SkillLvNB"), "0");
    EXPECT_EQ(TextOf(item, "SkillBox_SkillName"), cases[i].name);
    // The description speaks of level 1 although the level label still shows the owned level, 0.
    EXPECT_EQ(TextOf(item, "SkillBox_Contents"), std::string(cases[i].name) + ", level 1.");
    EXPECT_EQ(TextOf(item, "SkillBox_GMoney"), cases[i].coins);
    EXPECT_EQ(TextOf(item, "SkillBox_MMoney"), cases[i].diamonds);
    // The button's tag is the item's position, 0 to 5, not the skill kind.
    EXPECT_EQ(static_cast<vx::ui::Button*>(Find(item, "SkillBox_BM"))->GetTag(), i);
  }
}

TEST_F(SkillScreen, ALevelLockOpensAtItsLevelAfterARefresh) {
  Profile()->_AddExp(600);  // level 4
  // The level is asserted first, so a changed experience table fails here and not as a puzzling
  // lock result further down.
  ASSERT_EQ(Profile()->GetLevel(), 4);
  UISkill* panel = OpenSkill();
  // This pointer is used again after the refresh, so the test also relies on the refresh updating
  // items in place instead of building new ones.
  vx::Node* sharp = panel->GetItem(1);
  EXPECT_TRUE(Find(sharp, "Skill_Lock")->IsVisible());
  EXPECT_EQ(TextOf(sharp, "Skill_LockLv"), "Lv.5");
  EXPECT_FALSE(Buy(panel, 1)->IsEnabled());
  // Taking touches and looking active are separate states of the button; a locked skill must lose
  // both and an opened one must regain both.
  EXPECT_FALSE(Buy(panel, 1)->IsBright());
  EXPECT_FALSE(Find(panel->GetItem(0), "Skill_Lock")->IsVisible());
  EXPECT_TRUE(Buy(panel, 0)->IsEnabled());

  Profile()->_AddExp(300);  // level 5
  ASSERT_EQ(Profile()->GetLevel(), 5);
  EXPECT_TRUE(Find(sharp, "Skill_Lock")->IsVisible());  // only a refresh changes the items
  EXPECT_TRUE(MySingleton<MyUIMgr>::GetInstance()->RunUI(eUISkill, eUIRunRefreshSkill));
  EXPECT_FALSE(Find(sharp, "Skill_Lock")->IsVisible());
  EXPECT_TRUE(Buy(panel, 1)->IsEnabled());
  EXPECT_TRUE(Buy(panel, 1)->IsBright());
}

TEST_F(SkillScreen, BuyingTheNextLevelAsksFirstAndRefreshesWhenTheServiceReports) {
  // Adding the difference sets the balance to exactly 1000 whatever a fresh profile starts with.
  Profile()->_AddMoney(1000 - Profile()->GetMoney());
  UISkill* panel = OpenSkill();
  TakeSounds();
  Tap(Buy(panel, 0));
  // The notice is read only after two frames have passed since the tap; the answer below gets the
  // same time.
  Step(2);
  EXPECT_EQ(TakeSounds(), std::vector<std::string>{"Click"});
  EXPECT_EQ(NoticeTitle(), "Buy a skill level?");
  EXPECT_EQ(NoticeText(), "Raise Coin Sense to its next level?");
  EXPECT_EQ(Profile()->GetMoney(), 1000);  // nothing before the answer
  Confirm();
  Step(2);
  // Level 1 costs 200 coins, so 1000 becomes 800.
  EXPECT_EQ(Profile()->GetMoney(), 800);
  vx::Node* item = panel->GetItem(0);
  EXPECT_EQ(TextOf(item, "SkillBox_SkillLvNB"), "1");
  // This 800 is the price of the second level from the table; that it equals the remaining balance
  // is chance.
  EXPECT_EQ(TextOf(item, "SkillBox_GMoney"), "800");
  EXPECT_EQ(TextOf(item, "SkillBox_MMoney"), "2");
  // Level 2's row opens the next level at player level 3.
  EXPECT_TRUE(Find(item, "Skill_Lock")->IsVisible());
  EXPECT_EQ(TextOf(item, "Skill_LockLv"), "Lv.3");
}

TEST_F(SkillScreen, TheLastLevelShowsNoPriceAndItsButtonOnlyClicks) {
  UISkill* panel = OpenSkill();
  TakeSounds();
  vx::Node* barn = panel->GetItem(2);
  EXPECT_EQ(TextOf(barn, "SkillBox_GMoney"), "");
  EXPECT_EQ(TextOf(barn, "SkillBox_MMoney"), "");
  const int64_t coins = Profile()->GetMoney();
  Tap(Buy(panel, 2));
  // Many frames pass so that a confirmation or purchase arriving late would still be caught by the
  // checks below.
  Step(40);
  EXPECT_EQ(TakeSounds(), std::vector<std::string>{"Click"});
  EXPECT_EQ(NoticeTitle(), "");
  EXPECT_EQ(TextOf(barn, "SkillBox_SkillLvNB"), "0");
  EXPECT_EQ(Profile()->GetMoney(), coins);
}

TEST_F(SkillScreen, ClosingHidesAndSilencesTheEffects) {
  UISkill* panel = OpenSkill();
  // The null backend records the calls made to it, which is how the order of pausing and playing
  // can be checked. With another backend the cast gives null and the test stops.
  auto* audio = dynamic_cast<vx::NullAudioBackend*>(vx::AudioEngine::GetBackend());
  ASSERT_NE(audio, nullptr);
  // Forgets the calls made while opening, so the count of two below covers the closing tap alone.
  audio->ClearCalls();
  Tap(Find(panel, "Skill_Home"));
  EXPECT_FALSE(panel->IsVisible());
  // Every effect is paused before the click of the close button sounds.
  ASSERT_EQ(audio->Calls().size(), 2u);
  EXPECT_EQ(audio->Calls()[0].kind, vx::AudioCallKind::kPauseAll);
  EXPECT_EQ(audio->Calls()[1].kind, vx::AudioCallKind::kPlay);
  EXPECT_EQ(TakeSounds(), std::vector<std::string>{"Click"});

  LogCapture log;
  // Rebuilding the role list is a command of the info panel; the skill panel must answer false and
  // log it.
  EXPECT_FALSE(MySingleton<MyUIMgr>::GetInstance()->RunUI(eUISkill, eUIRunResetRoleList));
  EXPECT_TRUE(log.Contains("[Error] Error Common! UIIndex = 0, Common = 13"));
}

}  // namespace
