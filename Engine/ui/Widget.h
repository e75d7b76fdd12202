// Widget: the base of every UI widget — a node with a content size that can take touches.
// A touch-enabled widget hears a touch that begins inside its rectangle (through every
// transform, and inside every clipping ancestor), follows it while it moves and reports
// began, moved, ended and cancelled to its handler. A release outside the widget counts as
// cancelled, so a player can slide off a button to change their mind. Widgets clone with
// their handlers, tags and children.
#pragma once

#include <functional>

#include "Engine/event/Event.h"
#include "Engine/scene/Node.h"

namespace vx::ui {

enum class TouchEventType { kBegan, kMoved, kEnded, kCanceled };

class ScrollView;

class Widget : public Node {
 public:
  using TouchCallback = std::function<void(Ref* sender, TouchEventType type)>;

  static Widget* Create();
  Widget();
  ~Widget() override;

  // --- touches ---
  void SetTouchEnabled(bool on);
  bool IsTouchEnabled() const { return touchEnabled_; }
  void AddTouchEventListener(TouchCallback callback) { touchCallback_ = std::move(callback); }
  const TouchCallback& GetTouchEventListener() const { return touchCallback_; }
  // A disabled widget (or one under a disabled widget) takes no touches.
  void SetEnabled(bool on);
  bool IsEnabled() const { return enabled_; }
  // Bright is the normal look; dim is the look of a button that cannot be used.
  void SetBright(bool on);
  bool IsBright() const { return bright_; }
  // True while a touch that began here is held over the widget.
  bool IsHighlighted() const { return highlighted_; }
  void SetSwallowTouches(bool on);
  bool IsSwallowTouches() const { return swallowTouches_; }

  // The world point lies inside this widget's rectangle.
  virtual bool HitTest(Vec2 worldPoint) const;
  // The world point lies inside every clipping ancestor (a clipped-away part takes no touch).
  bool IsClippingParentContainsPoint(Vec2 worldPoint) const;
  // Whether this widget clips what its children draw (and where they can be touched).
  virtual bool IsClippingChildren() const { return false; }

  // A deep copy: properties, handlers, tag and name, and every child.
  Widget* Clone() const;

  // Ends a touch this widget is following as cancelled (a scroll view taking over the drag).
  void CancelTouch();

  void OnExit() override;

 protected:
  // The new, empty widget of the same kind; every widget kind overrides it.
  virtual Widget* CreateCloneInstance() const { return Widget::Create(); }
  // Copies what this kind adds to the base widget.
  virtual void CopySpecialProperties(const Widget* model) { (void)model; }
  // Adds copies of the model's children; containers that keep their children elsewhere
  // (lists, pages) override it.
  virtual void CopyClonedChildren(const Widget* model);

  // The default touch flow; scroll views override it for dragging.
  virtual bool OnTouchBegan(Touch* touch);
  virtual void OnTouchMoved(Touch* touch);
  virtual void OnTouchEnded(Touch* touch);
  virtual void OnTouchCancelled(Touch* touch);
  void Report(TouchEventType type);
  // The nearest scroll view above this widget, which may take a drag over from it.
  ScrollView* ScrollParent() const;

  bool highlighted_ = false;

 private:
  void CopyProperties(const Widget* model);
  void RegisterTouchListener();
  void UnregisterTouchListener();
  bool AncestorsEnabled() const;

  bool touchEnabled_ = false;
  bool enabled_ = true;
  bool bright_ = true;
  bool swallowTouches_ = true;
  bool followingTouch_ = false;
  TouchCallback touchCallback_;
  EventListenerTouchOneByOne* listener_ = nullptr;  // retained by the dispatcher and by us
};

// Copies any node: widgets through Clone, sprites and plain nodes by their properties, each
// with its children. Other node kinds come back as plain nodes with the same properties.
Node* CloneNode(const Node* model);
// Copies what every node has (name, tag, geometry, look, z-order) from one node to another.
void CopyNodeProperties(const Node* model, Node* copy);

}  // namespace vx::ui
