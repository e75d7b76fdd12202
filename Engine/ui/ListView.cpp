// ListView: item bookkeeping and stacking.
#include "Engine/ui/ListView.h"

#include <algorithm>

#include "Engine/base/Log.h"

namespace vx::ui {

// Keeps the items in two places: items_ holds references in list order, and the inner container
// holds the same widgets as children. The insert and remove methods change both and end in
// RefreshView, which forgets items that have left the container, measures the rest, sizes the
// container and places them. Changing an item's size, the direction or the view's size does not
// restack by itself, so RefreshView must be called after that.
ListView* ListView::Create() {
  return CreateNode<ListView>();
}

void ListView::PushBackCustomItem(Widget* item) {
  InsertCustomItem(item, items_.size());
}

void ListView::InsertCustomItem(Widget* item, size_t index) {
  if (!item || item->GetParent()) {
    EngineLog(LogPriority::kWarn, "ListView::InsertCustomItem needs an item without a parent");
    return;
  }
  // An index past the end appends: with 3 items, index 10 becomes 3.
  index = std::min(index, items_.size());
  items_.insert(items_.begin() + static_cast<long>(index), item);
  inner_->AddChild(item);
  RefreshView();
}

void ListView::RemoveItem(size_t index) {
  if (index >= items_.size()) return;
  // Holds the item past the erase, which gives up the list's own reference, so RemoveChild still
  // gets a live widget.
  RefPtr<Widget> item = items_[index];
  items_.erase(items_.begin() + static_cast<long>(index));
  inner_->RemoveChild(item.get(), true);
  RefreshView();
}

void ListView::RemoveLastItem() {
  if (!items_.empty()) RemoveItem(items_.size() - 1);
}

void ListView::RemoveAllItems() {
  std::vector<RefPtr<Widget>> old;
  // The list is already empty while the children are taken out, and the swapped references keep
  // them alive until the method returns.
  old.swap(items_);
  for (const auto& item : old) inner_->RemoveChild(item.get(), true);
  RefreshView();
}

std::vector<Widget*> ListView::GetItems() const {
  std::vector<Widget*> items;
  for (const auto& item : items_) items.push_back(item.get());
  return items;
}

void ListView::DropStrayItems() {
  std::erase_if(items_, [this](const RefPtr<Widget>& item) { return item->GetParent() != inner_; });
}

long ListView::GetIndex(const Widget* item) const {
  auto it =
      std::find_if(items_.begin(), items_.end(), [item](const RefPtr<Widget>& i) { return i.get() == item; });
  return it == items_.end() ? -1 : static_cast<long>(it - items_.begin());
}

void ListView::SetItemsMargin(float margin) {
  margin_ = margin;
  RefreshView();
}

void ListView::RefreshView() {
  DropStrayItems();
  const bool horizontal = GetDirection() == Direction::kHorizontal;
  const Size view = GetContentSize();
  float length = 0;
  for (size_t i = 0; i < items_.size(); ++i) {
    const Rect box = items_[i]->GetBoundingBox();
    // The margin goes between items only: heights 20, 30 and 40 with margin 5 add up to 100.
    length += (horizontal ? box.size.width : box.size.height) + (i > 0 ? margin_ : 0);
  }
  // A short list still fills the view, so vertical stacking starts at the view's top edge rather
  // than lower down.
  const Size inner = horizontal ? Size(std::max(length, view.width), view.height)
                                : Size(view.width, std::max(length, view.height));
  SetInnerContainerSize(inner);
  // Each item's box is placed at the running edge; the cross axis centres it.
  float cursor = horizontal ? 0 : inner.height;
  for (const auto& item : items_) {
    const Size size(item->GetContentSize().width * item->GetScaleX(),
                    item->GetContentSize().height * item->GetScaleY());
    // A widget that ignores its anchor is positioned by its lower left corner, which is the same
    // as anchor (0, 0).
    const Vec2 anchor = item->IsIgnoreAnchorPointForPosition() ? Vec2() : item->GetAnchorPoint();
    if (horizontal) {
      item->SetPosition(cursor + anchor.x * size.width, inner.height / 2 + (anchor.y - 0.5f) * size.height);
      cursor += size.width + margin_;
    } else {
      // With y pointing up, the cursor is the item's top edge. At cursor 100, a height of 20 and
      // anchor.y 0.5 give y = 90, so the box covers 80 to 100.
      item->SetPosition(inner.width / 2 + (anchor.x - 0.5f) * size.width,
                        cursor - (1 - anchor.y) * size.height);
      cursor -= size.height + margin_;
    }
  }
}

void ListView::CopySpecialProperties(const Widget* model) {
  ScrollView::CopySpecialProperties(model);
  margin_ = static_cast<const ListView*>(model)->margin_;
}

void ListView::CopyClonedChildren(const Widget* model) {
  const auto* list = static_cast<const ListView*>(model);
  // The base version would fill only the inner container; adding through the list also fills
  // items_, in the same order.
  for (const auto& item : list->items_) PushBackCustomItem(item->Clone());
  for (const Node* child : list->GetChildren())
    if (child != list->inner_) AddChild(CloneNode(child), child->GetLocalZOrder());
}

}  // namespace vx::ui
