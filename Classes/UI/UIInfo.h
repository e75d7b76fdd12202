// UIInfo: the player's page. The info page shows the name, level, the experience still needed,
// the statistics and the bonus percentages of the level and of the owned roles; the role page
// lists every role in gallery order, where an owned role can be chosen (it becomes the current
// role when the panel closes), a locked one shows how it is earned and can be bought for
// diamonds. The list fills one item every tenth of a second so opening the page stays quick.
#pragma once

#include <cstdint>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "Base/UIBase.h"
#include "Data/ContentNeeds.h"
#include "Engine/base/Ref.h"
#include "Engine/ui/Widget.h"

struct RoleData;
namespace vx::ui {
class ListView;
class LoadingBar;
}  // namespace vx::ui

// Which page of the panel is shown.
enum InfoLayoutType : int {
  eInfoLayoutInfo = 0,
  eInfoLayoutRole = 1,
};

class UIInfo : public UIBase {
 public:
  static constexpr int32_t kRolePrice = 30;         // diamonds, the same for every role
  static constexpr float kLoadInterval = 0.1f;      // seconds between two list items
  static constexpr int32_t kUnpublishedRoles = 10;  // the list stops here before publication

  static UIInfo* create();
  // The player's page layout, with the nodes the panel finds in it.
  static std::span<const ContentNeeds::Layout> LayoutNeeds();

  void InitData() override;
  void InitUI() override;
  bool RunUI(UIRunType type, void* arg1, void* arg2) override;
  void Show(bool show) override;

  void SwitchUI(InfoLayoutType type);
  void SetListData(int32_t position, bool owned, const RoleData* role);
  void SelectRole(int32_t position);
  void UpdateSelectRoleFrame(int32_t position);
  void UpdateCenterRole(int32_t position);
  void SetOwnRole(int32_t position, const RoleData* role);
  void CheckUpdateRole();
  void ResetRoleListUI();
  void DelayLoad(float dt);
  void OnConfirmBuy();

  int32_t GetRoleCount() const { return roleCount_; }
  int32_t GetItemsLoaded() const { return itemsLoaded_; }
  int32_t GetSelectedIndex() const { return selectedIndex_; }
  int32_t GetBuyIndex() const { return buyIndex_; }
  // List item k, or null while it is not made yet.
  vx::ui::Widget* GetItem(int32_t position) const;
  vx::Node* GetCenterRole() const { return centerRole_; }
  vx::ui::ListView* GetList() const { return list_; }

 private:
  void UITouchEvent(vx::Ref* sender, vx::ui::TouchEventType type);
  void UITouchEventSelectRole(vx::Ref* sender, vx::ui::TouchEventType type);
  void UITouchEventBuyRole(vx::Ref* sender, vx::ui::TouchEventType type);

  void ShowInfoPage();
  void ShowRoleBonus();
  void ShowHead();
  void FillOwned(vx::Node* item, int32_t position, const RoleData* role);
  void FillLocked(vx::Node* item, const RoleData* role);
  void FillLockHint(vx::Node* item, const RoleData* role);
  void PlaceFigure(vx::Node* place, const RoleData* role, float x, float y, float scale);
  void StartLoading();
  void StopLoading();
  void AddItem(int32_t position);
  void SetText(vx::Node* root, const char* name, const std::string& text);
  static const RoleData* RoleAt(int32_t position);
  static bool IsOwned(const RoleData* role);

  // The nodes the panel finds in its layout, for both of its source files.
  static constexpr const char* kRoot = "RoleInfo_UI";
  static constexpr const char* kInfoPage = "RoleInfo_Info";
  static constexpr const char* kRolePage = "RoleShadow";
  static constexpr const char* kButtonNames[] = {"RoleInfo_Home", "RoleInfo_RoleChoose",
                                                 "RoleShadow_RoleInfo"};
  static constexpr const char* kExpBar = "RoleInfo_ExpPa";
  static constexpr const char* kList = "RoleShadow_ListView";
  static constexpr const char* kItem = "RoleShadow_Role";
  static constexpr const char* kBuyButton = "RoleShadow_LockBuy";
  static constexpr const char* kCenterPlace = "RoleInfo_Role";
  static constexpr const char* kHead = "RoleInfo_Head";
  static constexpr const char* kName = "RoleInfo_Name";
  static constexpr const char* kLevel = "RoleInfo_Lv";
  static constexpr const char* kExpNeeded = "RoleInfo_Exp";
  static constexpr const char* kGames = "RoleInfo_Text_1_1";
  static constexpr const char* kWinRate = "RoleInfo_Text_2_1";
  static constexpr const char* kRightAnswers = "RoleInfo_Text_3_1";
  static constexpr const char* kAnswerRate = "RoleInfo_Text_4_1";
  static constexpr const char* kCoinsWon = "RoleInfo_Text_5_1";
  static constexpr const char* kLevelCoinBonus = "RoleInfo_Text_6_1";
  static constexpr const char* kLevelScoreBonus = "RoleInfo_Text_7_1";
  static constexpr const char* kLevelExpBonus = "RoleInfo_Text_8_1";
  static constexpr const char* kRoleCoinBonus = "RoleShadow_Data1";
  static constexpr const char* kRoleScoreBonus = "RoleShadow_Data2";
  static constexpr const char* kRoleExpBonus = "RoleShadow_Data3";
  static constexpr const char* kItemPlace = "RoleShadow_RoleModel";
  static constexpr const char* kItemFrame = "RoleShadow_RoleBM";
  static constexpr const char* kItemLock = "RoleShadow_Lock";
  static constexpr const char* kBadge = "RoleShadow_Plus";
  static constexpr const char* kBadgeText = "RoleShadow_PlusNB";
  static constexpr const char* kLockedBadge = "RoleShadow_LockPlus";
  static constexpr const char* kLockedBadgeText = "RoleShadow_LockPlusNB";
  static constexpr const char* kLockHint = "RoleShadow_LockPoint";
  static constexpr const char* kLockBar = "RoleShadow_LockBar";
  static constexpr const char* kLockBarBox = "RoleShadow_LockBarBox";
  static constexpr const char* kLockLeftBox = "RoleShadow_NBBox";
  static constexpr const char* kLockLeft = "RoleShadow_NB";

  vx::Node* root_ = nullptr;
  vx::Node* infoPage_ = nullptr;
  vx::Node* rolePage_ = nullptr;
  vx::ui::LoadingBar* expBar_ = nullptr;
  vx::ui::ListView* list_ = nullptr;
  vx::Node* centerRole_ = nullptr;
  vx::RefPtr<vx::ui::Widget> model_;  // a clone of the filled first item, for further items
  int32_t roleCount_ = 0;
  std::vector<vx::RefPtr<vx::ui::Widget>> items_;
  int32_t itemsLoaded_ = 0;
  int32_t selectedIndex_ = -1;
  int32_t buyIndex_ = 0;
  std::set<std::string> missingFigures_;  // figure files already reported
};
