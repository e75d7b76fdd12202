// UIInfo: the player's page. The info page shows the name, level, the experience still needed,
// the statistics and the bonus percentages of the level and of the owned roles; the role page
// lists every role in gallery order, where an owned role can be chosen (it becomes the current
// role when the panel closes), a locked one shows how it is earned and can be bought for
// diamonds. The list fills one item every tenth of a second so opening the page stays quick.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "Base/UIBase.h"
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
