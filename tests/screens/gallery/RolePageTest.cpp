// The role gallery: items filled a tenth of a second apart, badges, how locked roles are earned,
// choosing a role and buying one, and content that is broken in places.
#include <gtest/gtest.h>

#include <algorithm>

#include "Base/MySingleton.h"
#include "Battle/RoleFigure.h"
#include "Engine/ui/ImageView.h"
#include "Engine/ui/ListView.h"
#include "Engine/ui/LoadingBar.h"
#include "Keep/MyRoleKeep.h"
#include "Keep/RoleOwnKeep.h"
#include "PreMgr/MyGlobalDataMgr.h"
#include "PreMgr/MyUIMgr.h"
#include "Service/APIType.h"
#include "UI/UIInfo.h"
#include "screens/gallery/GalleryFixture.h"
#include "support/game/CoreFixture.h"

namespace {

constexpr const char* kRI = "Resources/UI/RoleInfo/";

// Twelve roles in a gallery order that differs from their ids: position 1 is role 3 (earned by
// winning 10 matches), position 2 role 2 (plus values 0, 5, 7), position 3 role 4 (names the
// step that grants role 3), position 4 role 5 (no standing figure), position 5 role 6 (no way
// shown, no head picture).
class RolePage : public GalleryFixture {
 protected:
  RolePage() : GalleryFixture(VX_TEST_FIXTURES "/gallery/roles") {}

  MyRoleKeep* Profile() const { return MySingleton<MyRoleKeep>::GetInstance(); }
  UIInfo* OpenRoles() {
    UIInfo* panel = OpenInfo();
    Tap(Find(panel, "RoleInfo_RoleChoose"));
    return panel;
  }
  void LoadAll(UIInfo* panel) {
    for (int i = 0; i < 30 && panel->GetItemsLoaded() < panel->GetRoleCount(); ++i) StepSeconds(0.1f);
  }
  static std::string Picture(vx::Node* item, const char* name) {
    auto* image = dynamic_cast<vx::ui::ImageView*>(Find(item, name));
    return image != nullptr ? image->GetPicture() : "<none>";
  }
  // What a player sees: the node and every node above it are visible.
  static bool Shown(vx::Node* item, const char* name) {
    for (vx::Node* node = Find(item, name); node != nullptr; node = node->GetParent())
      if (!node->IsVisible()) return false;
    return true;
  }
  static std::string FigureOf(vx::Node* place) {
    if (place->GetChildrenCount() == 0) return "";
    auto* figure = dynamic_cast<RoleFigure*>(place->GetChildren()[0]);
    return figure != nullptr ? figure->GetFile() : "<not a figure>";
  }
  static int Count(const LogCapture& log, const std::string& text) {
    return static_cast<int>(
        std::count_if(log.Lines().begin(), log.Lines().end(),
                      [&](const std::string& line) { return line.find(text) != std::string::npos; }));
  }
};

TEST_F(RolePage, ItemsShowTheFirstBonusAndHowALockedRoleIsEarned) {
  Profile()->_SetOwnRole(2);
  Profile()->_AddWinGameCount(4);  // 4 of the 10 wins that earn role 3
  MySingleton<MyGlobalDataMgr>::GetInstance()->published_ = true;
  UIInfo* panel = OpenRoles();
  LoadAll(panel);
  struct Case {
    int position;
    bool locked;
    const char* badge;  // the picture of the shown badge, "" for none
    const char* percent;
    const char* point;  // the locked item's hint, "" when hidden
    const char* left;   // achievement progress, "" when hidden
    float bar;
  };
  const Case cases[] = {
      {0, false, "", "", "", "", 0},
      {1, true, "selectc-05a.png", "8%", "Win 10 matches", "6", 40},
      {2, false, "selectc-03.png", "5%", "", "", 0},  // plus 0, 5, 7: only the coin badge
      {3, true, "selectc-04a.png", "6%", "A gift for loyal players.", "", 0},
      {5, true, "", "", "", "", 0},
      {6, true, "selectc-05a.png", "7%", "Unlock with diamonds.", "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.position);
    vx::Node* item = panel->GetItem(c.position);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(Shown(item, "RoleShadow_Lock"), c.locked);
    const char* badge = c.locked ? "RoleShadow_LockPlus" : "RoleShadow_Plus";
    const char* number = c.locked ? "RoleShadow_LockPlusNB" : "RoleShadow_PlusNB";
    const bool hasBadge = c.badge[0] != '\0';
    EXPECT_EQ(Shown(item, badge), hasBadge);
    EXPECT_EQ(Shown(item, number), hasBadge);
    if (hasBadge) {
      EXPECT_EQ(Picture(item, badge), std::string(kRI) + c.badge);
      EXPECT_EQ(TextOf(item, number), c.percent);
    }
    if (!c.locked) {
      EXPECT_FALSE(Shown(item, "RoleShadow_LockPlus"));
      continue;
    }
    EXPECT_FALSE(Shown(item, "RoleShadow_Plus"));
    EXPECT_EQ(Shown(item, "RoleShadow_LockPoint"), c.point[0] != '\0');
    if (c.point[0] != '\0') {
      EXPECT_EQ(TextOf(item, "RoleShadow_LockPoint"), c.point);
    }
    const bool progress = c.left[0] != '\0';
    for (const char* name :
         {"RoleShadow_LockBar", "RoleShadow_LockBarBox", "RoleShadow_NBBox", "RoleShadow_NB"})
      EXPECT_EQ(Shown(item, name), progress) << name;
    if (progress) {
      EXPECT_EQ(TextOf(item, "RoleShadow_NB"), c.left);
      EXPECT_FLOAT_EQ(static_cast<vx::ui::LoadingBar*>(Find(item, "RoleShadow_LockBar"))->GetPercent(),
                      c.bar);
    }
  }
  // Every item stands its role's figure, small; the centre stands the current one.
  EXPECT_EQ(FigureOf(Find(panel->GetItem(1), "RoleShadow_RoleModel")), "UI/Role/Role03Stand.csb");
  EXPECT_EQ(FigureOf(panel->GetCenterRole()), "UI/Role/Role01Stand.csb");
}

TEST_F(RolePage, TheListGrowsOneItemPerTenthOfASecond) {
  struct Case {
    bool published;
    int last;
  };
  for (const Case c : {Case{false, 10}, Case{true, 12}}) {
    SCOPED_TRACE(c.published);
    MySingleton<MyGlobalDataMgr>::GetInstance()->published_ = c.published;
    UIInfo* panel = OpenInfo();
    EXPECT_EQ(panel->GetItemsLoaded(), 1);
    StepSeconds(0.05f);  // between two ticks
    for (int expected = 2; expected <= c.last; ++expected) {
      StepSeconds(0.1f);
      ASSERT_EQ(panel->GetItemsLoaded(), expected);
    }
    StepSeconds(1.0f);
    EXPECT_EQ(panel->GetItemsLoaded(), c.last);
    EXPECT_EQ(panel->GetList()->GetItemCount(), static_cast<size_t>(c.last));

    // A rebuild (after a log-in) starts over from one item and grows again.
    MySingleton<MyUIMgr>::GetInstance()->RunUI(eUIInfo, eUIRunResetRoleList);
    EXPECT_EQ(panel->GetItemsLoaded(), 1);
    EXPECT_EQ(panel->GetList()->GetItemCount(), 1u);
    StepSeconds(2.0f);
    EXPECT_EQ(panel->GetList()->GetItemCount(), static_cast<size_t>(c.last));
    panel->RemoveFromParent();
  }
}

TEST_F(RolePage, OnlyOwnedRolesCanBeChosenAndTheChoiceIsSentOnClose) {
  Profile()->_SetOwnRole(2);
  Profile()->SetFacebookID("fb-gallery");  // a linked profile reports its changes
  UIInfo* panel = OpenRoles();
  LoadAll(panel);
  TakeSounds();
  TakeRequests();

  Tap(panel->GetItem(1));  // role 3, locked
  EXPECT_EQ(panel->GetSelectedIndex(), 0);
  EXPECT_TRUE(TakeSounds().empty());
  EXPECT_EQ(Picture(panel->GetItem(0), "RoleShadow_RoleBM"), std::string(kRI) + "selectc-02a.png");

  // Closing without another choice sends nothing.
  Tap(Find(panel, "RoleInfo_Home"));
  Step(2);
  EXPECT_TRUE(TakeRequests().empty());
  EXPECT_EQ(Profile()->GetRoleID(), 1);

  bool show = true;
  MySingleton<MyUIMgr>::GetInstance()->RunUI(eUIInfo, eUIRunShow, &show);
  Tap(Find(panel, "RoleInfo_RoleChoose"));
  TakeSounds();
  Tap(panel->GetItem(2));  // role 2, owned
  EXPECT_EQ(panel->GetSelectedIndex(), 2);
  EXPECT_EQ(TakeSounds(), std::vector<std::string>{"Click"});
  EXPECT_EQ(Picture(panel->GetItem(0), "RoleShadow_RoleBM"), std::string(kRI) + "selectc-02.png");
  EXPECT_EQ(Picture(panel->GetItem(2), "RoleShadow_RoleBM"), std::string(kRI) + "selectc-02a.png");
  EXPECT_EQ(FigureOf(panel->GetCenterRole()), "UI/Role/Role02Stand.csb");
  EXPECT_EQ(Profile()->GetRoleID(), 1);  // not before the panel closes

  Tap(Find(panel, "RoleInfo_Home"));
  Step(2);
  EXPECT_EQ(Profile()->GetRoleID(), 2);
  EXPECT_EQ(TakeRequests(), std::vector<int>{eSIDSetRole});
}

TEST_F(RolePage, BuyingARoleTakesThirtyDiamondsAfterAConfirmation) {
  struct Case {
    int32_t diamonds;
    bool bought;
  };
  for (const Case c : {Case{29, false}, Case{30, true}}) {
    SCOPED_TRACE(c.diamonds);
    Profile()->_AddDiamond(c.diamonds - Profile()->GetDiamond());
    UIInfo* panel = OpenRoles();
    Tap(Find(panel->GetItem(0), "RoleShadow_LockBuy"));  // owned: the button is hidden
    EXPECT_EQ(NoticeTitle(), "");
    StepSeconds(0.2f);
    Tap(Find(panel->GetItem(1), "RoleShadow_LockBuy"));  // role 3
    Step(2);
    EXPECT_EQ(NoticeTitle(), "Unlock for 30 diamonds?");
    EXPECT_EQ(NoticeText(), "The role joins you right away.");
    Confirm();
    Step(2);
    const bool owned = Profile()->GetRoleOwnKeep()[3];
    EXPECT_EQ(owned, c.bought);
    EXPECT_EQ(Profile()->GetDiamond(), c.bought ? 0 : c.diamonds);
    EXPECT_EQ(NoticeTitle(), c.bought ? "" : "Not enough diamonds");
    EXPECT_EQ(Shown(panel->GetItem(1), "RoleShadow_Lock"), !c.bought);
    if (c.bought) {
      EXPECT_EQ(Picture(panel->GetItem(1), "RoleShadow_Plus"), std::string(kRI) + "selectc-05.png");
      EXPECT_EQ(TextOf(panel, "RoleShadow_Data2"), "8");  // role 3 adds 8% score
      // The confirmation of a role owned already costs nothing.
      Profile()->_AddDiamond(30);
      panel->OnConfirmBuy();
      EXPECT_EQ(Profile()->GetDiamond(), 30);
    } else {
      Confirm();  // close the refusal
    }
    panel->RemoveFromParent();
  }
}

TEST_F(RolePage, AConfirmationAnsweredAfterThePanelIsGoneStillBuysSafely) {
  Profile()->_AddDiamond(30);
  UIInfo* panel = OpenRoles();
  StepSeconds(0.2f);
  Tap(Find(panel->GetItem(1), "RoleShadow_LockBuy"));
  MySingleton<MyUIMgr>::GetInstance()->UnregisterUI(eUIInfo);
  panel->RemoveFromParent();  // the home scene went while the box was open
  Step(2);
  Confirm();
  EXPECT_TRUE(Profile()->GetRoleOwnKeep()[3]);
  EXPECT_EQ(Profile()->GetDiamond(), 0);
}

TEST_F(RolePage, BrokenContentLeavesWhatItCanWithOneLineEach) {
  Profile()->_SetOwnRole(6);
  Profile()->_SetRoleID(6);  // its head picture is not in the sheet
  MySingleton<MyGlobalDataMgr>::GetInstance()->published_ = true;
  LogCapture log;
  UIInfo* panel = OpenRoles();
  LoadAll(panel);
  bool show = true;
  MySingleton<MyUIMgr>::GetInstance()->RunUI(eUIInfo, eUIRunShow, &show);
  LoadAll(panel);
  ASSERT_TRUE(panel->IsVisible());
  EXPECT_EQ(panel->GetItemsLoaded(), 12);

  EXPECT_FALSE(Find(panel, "RoleInfo_Head")->IsVisible());
  EXPECT_EQ(Count(log, "UIInfo::ShowHead role 6 has no head picture \"NoSuchHead.png\""), 1);

  EXPECT_EQ(FigureOf(Find(panel->GetItem(4), "RoleShadow_RoleModel")), "");
  EXPECT_EQ(Count(log, "UIInfo role 5 has no standing figure \"UI/Role/NoSuchStand.csb\""), 1);

  // Role 4 names the step that grants role 3: its note stands in, without progress.
  EXPECT_EQ(TextOf(panel->GetItem(3), "RoleShadow_LockPoint"), "A gift for loyal players.");
  EXPECT_EQ(Count(log, "role 4 names achievement 258, which grants role 3"), 1);
}

}  // namespace
