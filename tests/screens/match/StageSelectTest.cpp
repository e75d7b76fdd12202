// The stage list and the way into a match: locked boxes, costs, a refused or offline entry.
#include <gtest/gtest.h>

#include "Base/MySingleton.h"
#include "Base/WheelScroll.h"
#include "Battle/ControlRole.h"
#include "Data/ContentIds.h"
#include "Engine/event/KeyEvent.h"
#include "Engine/platform/Settings.h"
#include "Engine/scene/Sprite.h"
#include "Engine/testing/HeadlessDriver.h"
#include "Engine/ui/Button.h"
#include "Keep/MyRoleKeep.h"
#include "Keep/NoticeRow.h"
#include "PreMgr/MySceneMgr.h"
#include "Scene/BattleScene.h"
#include "UI/UILevel.h"
#include "screens/match/MatchFixture.h"

namespace {

// Opens the home screen with a set purse and taps boxes of the stage list, then checks coins, box
// states and the current scene. With 300 coins the purse covers box 0 at 200 but not box 1 at
// 1,500, which separates a locked box from one that is merely too dear. Each test sets coins, and
// the network where needed, before OpenHome().
class StageSelect : public MatchFixture {
 protected:
  StageSelect() : MatchFixture(VX_TEST_FIXTURES "/battle/five") {}

  // One entry per box in list order, so a single comparison covers the whole list.
  std::vector<bool> Enabled() {
    std::vector<bool> out;
    for (int i = 0; i < Level()->GetStageCount(); ++i) out.push_back(Level()->GetBoxButton(i)->IsEnabled());
    return out;
  }
  int64_t Coins() const { return MySingleton<MyRoleKeep>::GetInstance()->GetMoney(); }
};

TEST_F(StageSelect, FiveStagesTwoUnlocked) {
  SetCoins(300);
  OpenHome();
  ASSERT_NE(Level(), nullptr);
  ASSERT_TRUE(Level()->IsVisible());
  ASSERT_EQ(Level()->GetStageCount(), 5);
  EXPECT_EQ(Enabled(), (std::vector<bool>{true, true, false, false, false}));
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(Find(Level()->GetBox(i), "LevelBox_Lock")->IsVisible(), i >= 2) << "box " << i;
    EXPECT_EQ(Level()->GetBoxButton(i)->IsBright(), i < 2) << "box " << i;
  }
  EXPECT_EQ(TextOf(Level()->GetBox(0), "LevelBox_Money"), "200");
  EXPECT_EQ(TextOf(Level()->GetBox(1), "LevelBox_Money"), "1,500");
  EXPECT_EQ(TextOf(Level()->GetBox(1), "LevelBox_Name"), "Harbour");
  EXPECT_EQ(TextOf(Level()->GetBox(1), "LevelBox_Time"), "10.0");
  EXPECT_EQ(TextOf(Level()->GetBox(1), "LevelBox_QNB"), "10");
  EXPECT_EQ(TextOf(Level()->GetBox(1), "LevelBox_PlayersNB"), "2");
  // What a win pays at least (no streak, no bonus: the cost and a fifth), and what opens a box.
  EXPECT_EQ(TextOf(Level()->GetBox(0), "LevelBox_Win"), "240+");
  EXPECT_EQ(TextOf(Level()->GetBox(1), "LevelBox_Win"), "1,800+");
  EXPECT_EQ(TextOf(Level()->GetBox(2), "LevelBox_LockText"), "Opens when you own 800 coins");
  EXPECT_EQ(TextOf(Level()->GetBox(4), "LevelBox_LockText"), "Opens when you own 6,000 coins");

  Tap(Level()->GetBoxButton(3));  // locked: nothing starts
  Step(10);
  EXPECT_EQ(Coins(), 300);
  EXPECT_FALSE(Level()->GetLoading()->IsVisible());
  EXPECT_EQ(MySingleton<MySceneMgr>::GetInstance()->GetCurrentScene(), eSceneWait);
}

TEST_F(StageSelect, RefusedPaymentReenablesExactlyTheUnlockedBoxes) {
  SetCoins(300);
  OpenHome();
  Tap(Level()->GetBoxButton(1));  // 1,500 coins, the player has 300
  Step(5);
  EXPECT_EQ(Coins(), 300);
  EXPECT_FALSE(Level()->GetLoading()->IsVisible());
  // Entering a stage disables all boxes, so a refusal has to give back the first two without
  // opening the locked three.
  EXPECT_EQ(Enabled(), (std::vector<bool>{true, true, false, false, false}));
  EXPECT_EQ(MySingleton<MySceneMgr>::GetInstance()->GetCurrentScene(), eSceneWait);
}

TEST_F(StageSelect, OfflineEntryIsNotPaidAndTheMatchDoesNotStart) {
  SetCoins(300);
  // Settings hold text, hence "false" as a string.
  vx::Settings::Get().Set("network", "false");
  OpenHome();
  Tap(Level()->GetBoxButton(0));
  // Sixty frames give a late payment or scene change time to show itself.
  Step(60);
  EXPECT_EQ(Coins(), 300);
  EXPECT_EQ(MySingleton<MySceneMgr>::GetInstance()->GetCurrentScene(), eSceneWait);
  EXPECT_EQ(Enabled(), (std::vector<bool>{true, true, false, false, false}));
}

TEST_F(StageSelect, AnUnlockedStageLeadsIntoItsMatch) {
  SetCoins(300);
  OpenHome();
  Tap(Level()->GetBoxButton(0));
  EXPECT_TRUE(Level()->GetLoading()->IsVisible());
  EXPECT_EQ(Enabled(), (std::vector<bool>{false, false, false, false, false}));
  ASSERT_TRUE(StepUntil(
      [&] { return MySingleton<MySceneMgr>::GetInstance()->GetCurrentScene() == eSceneBattle; }, 5));
  EXPECT_EQ(Coins(), 100);
  Step(60);
  ASSERT_NE(Battle(), nullptr);
  EXPECT_EQ(Battle()->GetRoles().size(), 4u);
  // Only the player's figure wears the YOU tag, on the body that jumps.
  for (Role* role : Battle()->GetRoles()) {
    int tags = 0;
    for (vx::Node* node : Find(role, "Body")->GetChildren()) {
      const auto* sprite = dynamic_cast<const vx::Sprite*>(node);
      tags += sprite != nullptr && sprite->GetFile() == "Resources/UI/Match/YouTag.png" ? 1 : 0;
    }
    EXPECT_EQ(tags, role == Battle()->GetPlayer() ? 1 : 0) << role->GetRoleName();
  }
}

// On the desktop the mouse wheel scrolls the list under the pointer (the shipped stages do not fit
// in it), and nothing under a message box.
class ShippedStages : public MatchFixture {};

TEST_F(ShippedStages, TheMouseWheelScrollsTheStageList) {
  SetCoins(300);
  OpenHome();
  vx::Node* list = Find(Level(), "Level_ListView");
  const vx::Vec2 over = vx::HeadlessDriver::CentreOf(*list);
  const float start = vx::HeadlessDriver::CentreOf(*Level()->GetBox(0)).y;
  EXPECT_TRUE(WheelScroll::Scroll({over, -1}));  // a notch towards the player: the list moves up
  Step(1);
  const float moved = vx::HeadlessDriver::CentreOf(*Level()->GetBox(0)).y;
  EXPECT_GT(moved, start);
  EXPECT_FALSE(WheelScroll::Scroll({vx::Vec2(2, 2), -1}));  // outside the list, past the panel
  NoticeRow::Push(ContentIds::kNoticeNotAvailable);
  Step(30);
  EXPECT_FALSE(WheelScroll::Scroll({over, 1}));  // the message box's shade lies over the list
  EXPECT_EQ(vx::HeadlessDriver::CentreOf(*Level()->GetBox(0)).y, moved);
}

}  // namespace
