// ScrollView: a clipping layout whose children sit on an inner container that the player drags.
// A drag that starts on a button inside takes the touch over once it has moved a few points:
// the button hears cancelled and the content moves instead, so lists of buttons can scroll.
#pragma once

#include "Engine/ui/Layout.h"

namespace vx::ui {

class ScrollView : public Layout {
 public:
  enum class Direction { kNone, kVertical, kHorizontal, kBoth };
  // How far a touch must travel before it becomes a drag, in points.
  static constexpr float kDragThreshold = 10.0f;

  static ScrollView* Create();
  ScrollView();

  void SetDirection(Direction direction) { direction_ = direction; }
  Direction GetDirection() const { return direction_; }
  Layout* GetInnerContainer() const { return inner_; }
  // The scrolled area; never smaller than the view.
  void SetInnerContainerSize(Size size);
  Size GetInnerContainerSize() const { return inner_->GetContentSize(); }
  void SetContentSize(Size size) override;
  // Children of the scrolled content.
  void AddScrolledChild(Node* child) { inner_->AddChild(child); }

  void JumpToTop();
  void JumpToBottom();
  void JumpToLeft();
  // Moves the content by a drag offset in the view's own points, kept inside the bounds.
  void ScrollBy(Vec2 offset);
  bool IsDragging() const { return dragging_; }

  // Called by widgets inside with the phases of a touch they are following (and by the view
  // itself for touches on its own area).
  void InterceptTouch(TouchPhase phase, Widget* sender, Touch* touch);

 protected:
  Widget* CreateCloneInstance() const override { return ScrollView::Create(); }
  void CopySpecialProperties(const Widget* model) override;
  void CopyClonedChildren(const Widget* model) override;
  bool OnTouchBegan(Touch* touch) override;
  void OnTouchMoved(Touch* touch) override;
  void OnTouchEnded(Touch* touch) override;
  void OnTouchCancelled(Touch* touch) override;
  // The end of a drag; page views snap to a page here.
  virtual void OnDragEnded(Vec2 totalOffset) { (void)totalOffset; }
  // Keeps the inner container inside the scrolling bounds.
  void ClampInner();
  Vec2 LocalPoint(const Touch* touch) const;

  Layout* inner_;  // a child of this view

 private:
  Direction direction_ = Direction::kVertical;
  bool dragging_ = false;
  Vec2 touchStart_;
  Vec2 touchLast_;
};

}  // namespace vx::ui
