// ScrollView: dragging the inner container inside its bounds.
#include "Engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

namespace vx::ui {

// Scrolls by moving the inner container under a clipping view. On each axis its position runs from
// the view size minus the inner size up to 0, and ClampInner restores that range after a resize or
// a scroll. Touches on the view and those reported by widgets inside meet in InterceptTouch, which
// waits for enough movement, then feeds ScrollBy and finally calls OnDragEnded.
ScrollView* ScrollView::Create() {
  return CreateNode<ScrollView>();
}

// inner_ is a plain pointer used throughout without a null check, so the container must stay a
// child of this view.
ScrollView::ScrollView() : inner_(Layout::Create()) {
  SetClippingEnabled(true);
  SetTouchEnabled(true);
  // The inner container is part of the view, never a user child: it carries no name.
  AddChild(inner_, 0);
}

void ScrollView::SetContentSize(Size size) {
  const Size inner = inner_->GetContentSize();
  Layout::SetContentSize(size);
  // Applying the old inner size again enlarges it to the new view where needed and brings the
  // position back into range.
  SetInnerContainerSize(inner);
}

void ScrollView::SetInnerContainerSize(Size size) {
  const Size view = GetContentSize();
  const Size old = inner_->GetContentSize();
  // The top edge in view coordinates. A container 500 high at y = -300 has its top at 200; grown
  // to 700 it moves to y = -500, and the top stays at 200.
  const float oldTop = inner_->GetPosition().y + old.height;
  size.width = std::max(size.width, view.width);
  size.height = std::max(size.height, view.height);
  inner_->SetContentSize(size);
  // Keep the same distance from the top, so growing a list does not move what is shown.
  inner_->SetPosition(inner_->GetPosition().x, oldTop - size.height);
  ClampInner();
}

void ScrollView::ClampInner() {
  const Size view = GetContentSize();
  const Size inner = inner_->GetContentSize();
  Vec2 p = inner_->GetPosition();
  // A view 300 wide over content 800 wide allows -500 to 0. The min keeps the lower limit from
  // rising above 0, which clamp requires.
  p.x = std::clamp(p.x, std::min(0.0f, view.width - inner.width), 0.0f);
  p.y = std::clamp(p.y, std::min(0.0f, view.height - inner.height), 0.0f);
  inner_->SetPosition(p);
}

void ScrollView::JumpToTop() {
  // Lines up the two top edges: a view 300 high over content 800 high gives y = -500.
  inner_->SetPosition(inner_->GetPosition().x, GetContentSize().height - inner_->GetContentSize().height);
}

void ScrollView::JumpToBottom() {
  inner_->SetPosition(inner_->GetPosition().x, 0);
}

void ScrollView::JumpToLeft() {
  inner_->SetPosition(0, inner_->GetPosition().y);
}

void ScrollView::ScrollBy(Vec2 offset) {
  Vec2 p = inner_->GetPosition();
  // Only the axes of the direction move; kNone matches neither test, so the content stays put.
  if (direction_ == Direction::kHorizontal || direction_ == Direction::kBoth) p.x += offset.x;
  if (direction_ == Direction::kVertical || direction_ == Direction::kBoth) p.y += offset.y;
  inner_->SetPosition(p);
  ClampInner();
}

Vec2 ScrollView::LocalPoint(const Touch* touch) const {
  // Measured in the view's space because the inner container moves during a drag and would shift
  // the points being compared.
  return ConvertToNodeSpace(touch->GetLocation());
}

void ScrollView::InterceptTouch(TouchPhase phase, Widget* sender, Touch* touch) {
  const Vec2 p = LocalPoint(touch);
  switch (phase) {
    case TouchPhase::kBegan:
      dragging_ = false;
      touchStart_ = touchLast_ = p;
      break;
    case TouchPhase::kMoved: {
      if (!dragging_ && direction_ != Direction::kNone) {
        const Vec2 d = p - touchStart_;
        const float along = direction_ == Direction::kVertical     ? std::fabs(d.y)
                            : direction_ == Direction::kHorizontal ? std::fabs(d.x)
                                                                   : std::hypot(d.x, d.y);
        // Only movement along the scroll direction counts, so a sideways slip on a vertical view
        // leaves the button its touch.
        if (along > kDragThreshold) {
          dragging_ = true;
          // The first scroll covers the whole way from the start: a drag recognised at 12 points
          // moves the content by 12, not 2.
          touchLast_ = touchStart_;
          // The view itself is not cancelled, since it has to go on following the touch.
          if (sender != this) sender->CancelTouch();
        }
      }
      if (dragging_) {
        ScrollBy(p - touchLast_);
        touchLast_ = p;
      }
      break;
    }
    case TouchPhase::kEnded:
    case TouchPhase::kCancelled:
      if (dragging_) {
        // Cleared before the hook, so IsDragging is already false inside OnDragEnded.
        dragging_ = false;
        // Passes the offset of the whole drag, not of the last step; PageView compares it with its
        // threshold.
        OnDragEnded(p - touchStart_);
      }
      break;
  }
}

bool ScrollView::OnTouchBegan(Touch* touch) {
  if (!Layout::OnTouchBegan(touch)) return false;
  InterceptTouch(TouchPhase::kBegan, this, touch);
  return true;
}

void ScrollView::OnTouchMoved(Touch* touch) {
  InterceptTouch(TouchPhase::kMoved, this, touch);
  Layout::OnTouchMoved(touch);
}

void ScrollView::OnTouchEnded(Touch* touch) {
  InterceptTouch(TouchPhase::kEnded, this, touch);
  Layout::OnTouchEnded(touch);
}

void ScrollView::OnTouchCancelled(Touch* touch) {
  InterceptTouch(TouchPhase::kCancelled, this, touch);
  Layout::OnTouchCancelled(touch);
}

void ScrollView::CopySpecialProperties(const Widget* model) {
  Layout::CopySpecialProperties(model);
  const auto* view = static_cast<const ScrollView*>(model);
  direction_ = view->direction_;
  // Set on the container directly, not through SetInnerContainerSize, which would shift and clamp
  // the position.
  inner_->SetContentSize(view->inner_->GetContentSize());
  inner_->SetPosition(view->inner_->GetPosition());
}

void ScrollView::CopyClonedChildren(const Widget* model) {
  const auto* view = static_cast<const ScrollView*>(model);
  for (const Node* child : view->inner_->GetChildren())
    inner_->AddChild(CloneNode(child), child->GetLocalZOrder());
  // The clone's constructor has already made its own inner container, so the model's is skipped
  // here.
  for (const Node* child : view->GetChildren())
    if (child != view->inner_) AddChild(CloneNode(child), child->GetLocalZOrder());
}

}  // namespace vx::ui
