// PageView: page layout, swipes and the turning animation.
#include "Engine/ui/PageView.h"

#include <algorithm>
#include <cmath>

#include "Engine/base/Log.h"

namespace vx::ui {

namespace {
// Shows a page by moving the inner container to minus the page index times the view width.
// current_ is the page being turned to, even while the turn is still running. ScrollToPage records
// the start and end positions, and StepTurn moves the container between them until it unschedules
// itself under this key. A finished drag also goes through ScrollToPage, while SetCurrentPageIndex
// stops a running turn and moves at once, without calling the event callback.
constexpr const char* kTurnKey = "vx.PageView.turn";
}

PageView* PageView::Create() {
  return CreateNode<PageView>();
}

PageView::PageView() {
  // The scroll view's default is vertical, which would ignore sideways swipes.
  SetDirection(Direction::kHorizontal);
}

void PageView::SetContentSize(Size size) {
  ScrollView::SetContentSize(size);
  // Runs after the base has stored the new size, since the page sizes and positions are taken from
  // it.
  LayoutPages();
}

void PageView::AddPage(Widget* page) {
  InsertPage(page, pages_.size());
}

void PageView::InsertPage(Widget* page, size_t index) {
  if (!page || page->GetParent()) {
    EngineLog(LogPriority::kWarn, "PageView::InsertPage needs a page without a parent");
    return;
  }
  index = std::min(index, pages_.size());
  pages_.insert(pages_.begin() + static_cast<long>(index), RefPtr<Widget>(page));
  inner_->AddChild(page);
  LayoutPages();
}

void PageView::RemovePageAtIndex(size_t index) {
  if (index >= pages_.size()) return;
  // Keeps the page alive between the erase and RemoveChild.
  RefPtr<Widget> page = pages_[index];
  pages_.erase(pages_.begin() + static_cast<long>(index));
  inner_->RemoveChild(page.get(), true);
  LayoutPages();
}

void PageView::RemoveAllPages() {
  std::vector<RefPtr<Widget>> old;
  old.swap(pages_);
  for (const auto& page : old) inner_->RemoveChild(page.get(), true);
  LayoutPages();
}

void PageView::LayoutPages() {
  const Size view = GetContentSize();
  // Three pages in a view 320 wide need 960; with no pages the container stays one view wide.
  SetInnerContainerSize(
      Size(view.width * static_cast<float>(std::max<size_t>(pages_.size(), 1)), view.height));
  for (size_t i = 0; i < pages_.size(); ++i) {
    Widget* page = pages_[i].get();
    page->SetContentSize(view);
    const Vec2 anchor = page->IsIgnoreAnchorPointForPosition() ? Vec2() : page->GetAnchorPoint();
    page->SetPosition(static_cast<float>(i) * view.width + anchor.x * view.width, anchor.y * view.height);
  }
  // Removing pages can leave the index past the end: with current_ at 2 and two pages left it
  // becomes 1.
  if (current_ >= pages_.size()) current_ = pages_.empty() ? 0 : pages_.size() - 1;
  // During a turn the position belongs to StepTurn; setting it here would make the page jump.
  if (!turning_) inner_->SetPosition(PageX(current_), 0);
}

void PageView::SetCurrentPageIndex(size_t index) {
  if (pages_.empty()) return;
  current_ = std::min(index, pages_.size() - 1);
  // A turn left running would pull the container away from the chosen page on its next step.
  turning_ = false;
  Unschedule(kTurnKey);
  inner_->SetPosition(PageX(current_), 0);
}

void PageView::ScrollToPage(size_t index) {
  if (pages_.empty()) return;
  current_ = std::min(index, pages_.size() - 1);
  // Starting from where the container is now lets a turn begin mid-drag or during another turn
  // without a jump.
  turnFrom_ = inner_->GetPosition().x;
  turnTo_ = PageX(current_);
  turnElapsed_ = 0;
  turning_ = true;
  Schedule([this](float dt) { StepTurn(dt); }, 0, kTurnKey);
}

void PageView::StepTurn(float dt) {
  turnElapsed_ += dt;
  const float t = std::min(1.0f, turnElapsed_ / kTurnSeconds);
  // At half the time, t = 0.5 gives 0.75, so three quarters of the way is already done.
  const float eased = 1 - (1 - t) * (1 - t);  // slows down as the page settles
  inner_->SetPosition(turnFrom_ + (turnTo_ - turnFrom_) * eased, 0);
  // The tolerance ends the turn when summed float steps land a hair short of 1.
  if (t < 1.0f - 1e-4f) return;
  inner_->SetPosition(turnTo_, 0);
  // The turn is fully closed before the callback runs, so a callback may start the next turn
  // without it being cancelled here.
  turning_ = false;
  Unschedule(kTurnKey);
  if (eventCallback_) {
    // The callback may drop the last other reference to the view; this one keeps it alive during
    // the call.
    RefPtr<PageView> keep(this);
    eventCallback_(this, EventType::kTurning);
  }
}

void PageView::OnDragEnded(Vec2 totalOffset) {
  const float threshold = threshold_ > 0 ? threshold_ : GetContentSize().width / 2;
  size_t target = current_;
  // Dragging left gives a negative x and leads to the next page. With a width of 320 and no custom
  // threshold, -170 turns and exactly -160 does not.
  if (totalOffset.x < -threshold && current_ + 1 < pages_.size()) ++target;
  if (totalOffset.x > threshold && current_ > 0) --target;
  // Also called when the target is the current page; that is what slides a short swipe back.
  ScrollToPage(target);
}

void PageView::CopySpecialProperties(const Widget* model) {
  ScrollView::CopySpecialProperties(model);
  const auto* view = static_cast<const PageView*>(model);
  threshold_ = view->threshold_;
  eventCallback_ = view->eventCallback_;
}

void PageView::CopyClonedChildren(const Widget* model) {
  const auto* view = static_cast<const PageView*>(model);
  for (const auto& page : view->pages_) AddPage(page->Clone());
  for (const Node* child : view->GetChildren())
    if (child != view->inner_) AddChild(CloneNode(child), child->GetLocalZOrder());
  // Comes last because the index is clamped to the pages present.
  SetCurrentPageIndex(view->current_);
}

}  // namespace vx::ui
