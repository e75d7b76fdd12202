// UIListBase: a panel's list built from a model item in a layout. The first item is the model
// itself, every further one a clone of it; the panel fills each item from its entry.
#pragma once

#include <string>
#include <vector>

#include "Base/WidgetFinder.h"
#include "Engine/base/Ref.h"
#include "Engine/ui/ListView.h"
#include "Engine/ui/Widget.h"

template <typename T>
class UIListBase {
 public:
  virtual ~UIListBase() = default;

  virtual void InitListData(const std::vector<T>& entries, vx::Node* layout, const char* listName,
                            const char* itemName) {
    Build(entries, layout, listName, itemName, nullptr);
  }
  // As above; in every item the widget named `touchName` gets the item's index as its tag and
  // the list's touch handler (clones share the model's handler).
  virtual void InitListData(const std::vector<T>& entries, vx::Node* layout, const char* listName,
                            const char* itemName, const char* touchName) {
    Build(entries, layout, listName, itemName, touchName);
  }
  virtual void SetListData(int index, const T& entry) = 0;
  virtual void UITouchEventList(vx::Ref* sender, vx::ui::TouchEventType type) {
    (void)sender;
    (void)type;
  }

  vx::ui::ListView* GetListView() const { return list_; }
  size_t GetItemCount() const { return items_.size(); }
  vx::ui::Widget* GetItem(size_t index) const {
    return index < items_.size() ? items_[index].get() : nullptr;
  }

 protected:
  vx::ui::ListView* list_ = nullptr;
  std::vector<vx::RefPtr<vx::ui::Widget>> items_;

 private:
  WidgetFinder finder_{"UIListBase", "a list"};

  void Build(const std::vector<T>& entries, vx::Node* layout, const char* listName, const char* itemName,
             const char* touchName) {
    items_.clear();
    list_ = nullptr;
    // Without its list or model item a list has nowhere to show its entries: none is built.
    auto* list = finder_.Find<vx::ui::ListView>(layout, listName);
    if (finder_.IsStandIn(list)) return;
    list_ = list;
    auto* model = finder_.Find<vx::ui::Widget>(list, itemName);
    if (finder_.IsStandIn(model)) return;
    if (touchName != nullptr) {
      auto* touch = finder_.Find<vx::ui::Widget>(model, touchName);
      touch->SetTag(0);
      touch->AddTouchEventListener([this](vx::Ref* s, vx::ui::TouchEventType t) { UITouchEventList(s, t); });
    }
    // With nothing to show the model item would show its layout's sample texts.
    model->SetVisible(!entries.empty());
    items_.emplace_back(model);
    for (size_t i = 1; i < entries.size(); ++i) {
      vx::ui::Widget* clone = model->Clone();
      if (clone == nullptr) break;
      if (touchName != nullptr) finder_.Find<vx::ui::Widget>(clone, touchName)->SetTag(static_cast<int>(i));
      list_->PushBackCustomItem(clone);
      items_.emplace_back(clone);
    }
    for (size_t i = 0; i < entries.size() && i < items_.size(); ++i)
      SetListData(static_cast<int>(i), entries[i]);
  }
};
