// UISkill: the skill building. It lists the six skills with their level, name, explanation and
// the prices of the next level, locked until the player's level allows, and asks before buying
// the next level. The purchase rules live in the service layer and the profile; the screen
// only shows them, and refreshes when the service layer reports a change.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "Base/UIBase.h"
#include "Data/ContentNeeds.h"
#include "Engine/ui/Widget.h"
#include "Keep/KeepTypes.h"

struct SkillData;
namespace vx::ui {
class ListView;
}  // namespace vx::ui

class UISkill : public UIBase {
 public:
  static constexpr int32_t kItems = 6;  // skill kinds 1 to 6

  static UISkill* create();
  // The skill list's layout, with the nodes the panel finds in it.
  static std::span<const ContentNeeds::Layout> LayoutNeeds();

  void InitData() override;
  void InitUI() override;
  bool RunUI(UIRunType type, void* arg1, void* arg2) override;

  void SetListData(int32_t item, const SkillData* skill);
  void RefreshUI();
  void OnConfirmBuy(SkillType kind);

  int32_t GetItemCount() const { return itemCount_; }
  // Item i, or null past the list.
  vx::ui::Widget* GetItem(int32_t item) const;
  vx::ui::ListView* GetList() const { return list_; }

 private:
  void UITouchEvent(vx::Ref* sender, vx::ui::TouchEventType type);
  void UITouchEventSkill(vx::Ref* sender, vx::ui::TouchEventType type);
  void SetText(vx::Node* item, const char* name, const std::string& text, vx::Color4B colour);

  vx::Node* root_ = nullptr;
  vx::ui::ListView* list_ = nullptr;
  int32_t itemCount_ = 0;
  std::vector<vx::ui::Widget*> items_;  // children of the list
};
