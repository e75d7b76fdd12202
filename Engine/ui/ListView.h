// ListView: a scroll view that stacks its items one after another (top to bottom, or left to
// right) with a margin between them, and re-stacks them whenever items come or go.
#pragma once

#include <vector>

#include "Engine/ui/ScrollView.h"

namespace vx::ui {

class ListView : public ScrollView {
 public:
  static ListView* Create();

  void PushBackCustomItem(Widget* item);
  void InsertCustomItem(Widget* item, size_t index);
  void RemoveItem(size_t index);
  void RemoveLastItem();
  void RemoveAllItems();
  std::vector<Widget*> GetItems() const;
  size_t GetItemCount() const { return items_.size(); }
  Widget* GetItem(size_t index) const { return index < items_.size() ? items_[index].get() : nullptr; }
  // Position of the item in the list, or -1.
  long GetIndex(const Widget* item) const;
  void SetItemsMargin(float margin);
  float GetItemsMargin() const { return margin_; }
  // Stacks the items again (after an item changed its size).
  void RefreshView();

 protected:
  Widget* CreateCloneInstance() const override { return ListView::Create(); }
  void CopySpecialProperties(const Widget* model) override;
  void CopyClonedChildren(const Widget* model) override;

 private:
  // Forgets items that other code took out of the list directly.
  void DropStrayItems();

  std::vector<RefPtr<Widget>> items_;  // children of the inner container
  float margin_ = 0;
};

}  // namespace vx::ui
