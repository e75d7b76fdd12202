// WheelScroll.
#include "Base/WheelScroll.h"

#include "Engine/event/EventDispatcher.h"
#include "Engine/event/KeyEvent.h"
#include "Engine/scene/Director.h"
#include "Engine/scene/Scene.h"
#include "Engine/ui/Layout.h"
#include "Engine/ui/PageView.h"
#include "Engine/ui/ScrollView.h"

namespace {

// Turns wheel events into scrolling. Install adds one listener, whose pointer kept here also marks
// it as installed; each event with a payload goes to Scroll, which lets FindTop search the running
// scene and then moves the view found.
vx::EventListenerCustom* listener = nullptr;

bool Holds(const vx::Node& node, vx::Vec2 world) {
  // The point is tested in the node's own space, from (0, 0) to its content size, edges included.
  const vx::Vec2 local = node.ConvertToNodeSpace(world);
  const vx::Size size = node.GetContentSize();
  return local.x >= 0 && local.y >= 0 && local.x <= size.width && local.y <= size.height;
}

// The last node in drawing order, among scroll views and touch-taking layouts that hold the point.
void FindTop(vx::Node* node, vx::Vec2 at, vx::Node*& top) {
  // A hidden node hides its whole subtree from the search; null covers a director with no running
  // scene.
  if (node == nullptr || !node->IsVisible()) return;
  auto* layout = dynamic_cast<vx::ui::Layout*>(node);
  if (layout != nullptr && Holds(*layout, at) &&
      (dynamic_cast<vx::ui::ScrollView*>(layout) != nullptr || layout->IsTouchEnabled()))
    top = layout;
  // Children are searched after their parent and overwrite its match, so a list inside a
  // touch-taking panel wins over that panel.
  for (vx::Node* child : node->GetChildren()) FindTop(child, at, top);
}

}  // namespace

namespace WheelScroll {

void Install() {
  if (listener != nullptr) return;
  listener = vx::Director::Get().GetEventDispatcher().AddCustomEventListener(
      vx::kWheelEventName, [](vx::EventCustom* e) {
        if (e->GetUserData() != nullptr) Scroll(*static_cast<const vx::Wheel*>(e->GetUserData()));
      });
}

void Remove() {
  if (listener != nullptr) vx::Director::Get().GetEventDispatcher().RemoveEventListener(listener);
  // Clearing the pointer lets a later Install listen again.
  listener = nullptr;
}

bool Scroll(const vx::Wheel& wheel) {
  vx::Node* top = nullptr;
  FindTop(vx::Director::Get().GetRunningScene(), wheel.at, top);
  // A touch-taking layout on top that is no scroll view fails this cast, which keeps the list
  // beneath it still.
  auto* view = dynamic_cast<vx::ui::ScrollView*>(top);
  if (view == nullptr || wheel.notches == 0) return false;
  if (auto* pages = dynamic_cast<vx::ui::PageView*>(view)) {
    const size_t current = pages->GetCurrentPageIndex();
    // The index is unsigned, so page 0 must be kept from going down by one. One event turns one
    // page, however many notches it carries.
    if (wheel.notches > 0 && current > 0) pages->ScrollToPage(current - 1);
    if (wheel.notches < 0) pages->ScrollToPage(current + 1);  // past the end means the last page
    return true;
  }
  // A notch towards the player shows what lies below (or to the right).
  const float by = -wheel.notches * kNotch;
  // With notches = -1, by is 60: a vertical list moves by (0, 60), a horizontal one by (-60, 0).
  if (view->GetDirection() == vx::ui::ScrollView::Direction::kHorizontal) {
    view->ScrollBy(vx::Vec2(-by, 0));
  } else {
    view->ScrollBy(vx::Vec2(0, by));
  }
  return true;
}

}  // namespace WheelScroll
