// Widget: touch flow, hit-testing and cloning.
#include "Engine/ui/Widget.h"

#include "Engine/event/EventDispatcher.h"
#include "Engine/scene/Director.h"
#include "Engine/scene/Sprite.h"
#include "Engine/ui/ScrollView.h"

namespace vx::ui {

// Gives interface nodes touch handling, hit tests and deep copies. Enabling touch registers a
// listener whose callbacks lead to the OnTouch methods; OnTouchBegan decides whether to take a
// touch, and followingTouch_ and highlighted_ carry its state until it ends. An enclosing scroll
// view is told of a touch before the handler hears of it through Report. Clone makes a new
// instance, then copies the common properties, those of the class and the children, in that order.
Widget* Widget::Create() {
  return CreateNode<Widget>();
}

Widget::Widget() {
  SetIgnoreAnchorPointForPosition(false);
  SetAnchorPoint({0.5f, 0.5f});
}

Widget::~Widget() {
  // The listener's callbacks hold a bare `this`, so the listener must leave the dispatcher before
  // the widget is gone.
  UnregisterTouchListener();
}

// --- touches ---

void Widget::SetTouchEnabled(bool on) {
  if (on == touchEnabled_) return;
  touchEnabled_ = on;
  if (on) {
    RegisterTouchListener();
  } else {
    UnregisterTouchListener();
  }
}

void Widget::RegisterTouchListener() {
  if (listener_) return;
  listener_ = EventListenerTouchOneByOne::Create();
  // This reference is the widget's own and is given back in UnregisterTouchListener.
  listener_->Retain();
  // SetSwallowTouches may have been called before there was a listener; its value takes effect
  // here.
  listener_->swallowTouches = swallowTouches_;
  listener_->onTouchBegan = [this](Touch* t) { return OnTouchBegan(t); };
  listener_->onTouchMoved = [this](Touch* t) { OnTouchMoved(t); };
  listener_->onTouchEnded = [this](Touch* t) { OnTouchEnded(t); };
  listener_->onTouchCancelled = [this](Touch* t) { OnTouchCancelled(t); };
  Director::Get().GetEventDispatcher().AddEventListenerWithSceneGraphPriority(listener_, this);
}

void Widget::UnregisterTouchListener() {
  if (!listener_) return;
  // Comes before Release, since the dispatcher is still given the pointer.
  Director::Get().GetEventDispatcher().RemoveEventListener(listener_);
  listener_->Release();
  listener_ = nullptr;
}

void Widget::SetSwallowTouches(bool on) {
  swallowTouches_ = on;
  if (listener_) listener_->swallowTouches = on;
}

void Widget::SetEnabled(bool on) {
  enabled_ = on;
  // Without the highlight, a held touch that ends with no further move is reported as canceled,
  // not ended.
  if (!on) highlighted_ = false;
}

void Widget::SetBright(bool on) {
  bright_ = on;
}

// The point is converted into the widget's own space, so the test is against a plain rectangle
// from (0, 0) to the content size.
bool Widget::HitTest(Vec2 worldPoint) const {
  const Size size = GetContentSize();
  return Rect(0, 0, size.width, size.height).Contains(ConvertToNodeSpace(worldPoint));
}

// The part of a child outside a clipping ancestor must not take touches. Every ancestor is
// checked, and those that are not widgets or do not clip are passed over.
bool Widget::IsClippingParentContainsPoint(Vec2 worldPoint) const {
  for (const Node* n = GetParent(); n; n = n->GetParent()) {
    const auto* w = dynamic_cast<const Widget*>(n);
    if (w && w->IsClippingChildren() && !w->HitTest(worldPoint)) return false;
  }
  return true;
}

// Looks at the ancestors only; OnTouchBegan checks the widget's own flag itself.
bool Widget::AncestorsEnabled() const {
  for (const Node* n = GetParent(); n; n = n->GetParent()) {
    const auto* w = dynamic_cast<const Widget*>(n);
    if (w && !w->IsEnabled()) return false;
  }
  return true;
}

ScrollView* Widget::ScrollParent() const {
  for (Node* n = GetParent(); n; n = n->GetParent())
    if (auto* s = dynamic_cast<ScrollView*>(n)) return s;
  return nullptr;
}

bool Widget::OnTouchBegan(Touch* touch) {
  // One finger at a time: a second finger on a held widget is not its touch.
  if (followingTouch_ || !touchEnabled_ || !enabled_ || !IsVisibleInTree() || !AncestorsEnabled())
    return false;
  const Vec2 p = touch->GetLocation();
  if (!HitTest(p) || !IsClippingParentContainsPoint(p)) return false;
  // Both flags are set before the calls below, so that code run by them finds a touch in progress.
  followingTouch_ = true;
  highlighted_ = true;
  if (ScrollView* scroll = ScrollParent()) scroll->InterceptTouch(TouchPhase::kBegan, this, touch);
  Report(TouchEventType::kBegan);
  return true;
}

void Widget::OnTouchMoved(Touch* touch) {
  // The scroll view or the handler may remove this widget; the reference keeps it alive until the
  // method returns.
  RefPtr<Widget> keep(this);
  if (ScrollView* scroll = ScrollParent()) scroll->InterceptTouch(TouchPhase::kMoved, this, touch);
  // The touch may have been cancelled during the call above, and then no move is reported after
  // the cancel.
  if (!followingTouch_) return;
  const bool inside = HitTest(touch->GetLocation());
  highlighted_ = inside;
  Report(TouchEventType::kMoved);
}

void Widget::OnTouchEnded(Touch* touch) {
  RefPtr<Widget> keep(this);
  if (ScrollView* scroll = ScrollParent()) scroll->InterceptTouch(TouchPhase::kEnded, this, touch);
  if (!followingTouch_) return;
  followingTouch_ = false;
  // The last move decides, not the point of release: if it was outside, the result is kCanceled.
  // The flags are cleared before Report, so the handler sees the touch as over.
  const bool released = highlighted_;
  highlighted_ = false;
  Report(released ? TouchEventType::kEnded : TouchEventType::kCanceled);
}

void Widget::OnTouchCancelled(Touch* touch) {
  RefPtr<Widget> keep(this);
  if (ScrollView* scroll = ScrollParent()) scroll->InterceptTouch(TouchPhase::kCancelled, this, touch);
  CancelTouch();
}

void Widget::CancelTouch() {
  // Makes a second cancel harmless: kCanceled is reported once per touch.
  if (!followingTouch_) return;
  followingTouch_ = false;
  highlighted_ = false;
  Report(TouchEventType::kCanceled);
}

void Widget::Report(TouchEventType type) {
  if (!touchCallback_) return;
  // The handler may remove this widget or replace its own handler: keep both alive.
  RefPtr<Widget> keep(this);
  TouchCallback callback = touchCallback_;
  callback(this, type);
}

void Widget::OnExit() {
  // A widget leaving the stage forgets a touch in progress without reporting it.
  followingTouch_ = false;
  highlighted_ = false;
  Node::OnExit();
}

// --- cloning ---

void CopyNodeProperties(const Node* model, Node* copy) {
  copy->SetName(model->GetName());
  copy->SetTag(model->GetTag());
  copy->SetLocalZOrder(model->GetLocalZOrder());
  copy->SetIgnoreAnchorPointForPosition(model->IsIgnoreAnchorPointForPosition());
  copy->SetAnchorPoint(model->GetAnchorPoint());
  copy->SetContentSize(model->GetContentSize());
  copy->SetPosition(model->GetPosition());
  copy->SetScaleX(model->GetScaleX());
  copy->SetScaleY(model->GetScaleY());
  copy->SetRotation(model->GetRotation());
  copy->SetVisible(model->IsVisible());
  copy->SetOpacity(model->GetOpacity());
  copy->SetCascadeOpacityEnabled(model->IsCascadeOpacityEnabled());
  copy->SetColor(model->GetColor());
  copy->SetUserData(model->GetUserData());
}

Node* CloneNode(const Node* model) {
  if (!model) return nullptr;
  // Clone copies the properties and children itself, so returning here keeps the children from
  // being added twice.
  if (const auto* widget = dynamic_cast<const Widget*>(model)) return widget->Clone();
  Node* copy = nullptr;
  if (const auto* sprite = dynamic_cast<const Sprite*>(model)) {
    Sprite* s = Sprite::Create();
    if (!sprite->GetFrameName().empty()) {
      s->SetSpriteFrame(sprite->GetFrameName());
    } else {
      s->SetFile(sprite->GetFile());
    }
    // Set after the picture, so that the model's rectangle is the one that stays.
    s->SetTextureRect(sprite->GetTextureRect());
    s->SetTextureRepeat(sprite->IsTextureRepeat());
    copy = s;
  } else {
    copy = Node::Create();
  }
  // Follows the picture calls, so the model's content size stands whatever those calls set.
  CopyNodeProperties(model, copy);
  for (const Node* child : model->GetChildren()) copy->AddChild(CloneNode(child), child->GetLocalZOrder());
  return copy;
}

Widget* Widget::Clone() const {
  // The instance made here decides which CopySpecialProperties runs, and an override may cast the
  // model to its own class, as TextBMFont does. A subclass with properties of its own therefore
  // needs both overrides.
  Widget* copy = CreateCloneInstance();
  copy->CopyProperties(this);
  copy->CopySpecialProperties(this);
  copy->CopyClonedChildren(this);
  return copy;
}

void Widget::CopyProperties(const Widget* model) {
  CopyNodeProperties(model, this);
  // Goes through the setter so that the copy registers a listener of its own, which the next call
  // then gives the swallow flag.
  SetTouchEnabled(model->touchEnabled_);
  SetSwallowTouches(model->swallowTouches_);
  enabled_ = model->enabled_;
  SetBright(model->bright_);
  // The copy calls the same handler, but Report passes the copy as the sender.
  touchCallback_ = model->touchCallback_;
}

// Adds to the children already there, so CreateCloneInstance should return a widget without the
// model's children, or they would appear twice.
void Widget::CopyClonedChildren(const Widget* model) {
  for (const Node* child : model->GetChildren()) AddChild(CloneNode(child), child->GetLocalZOrder());
}

}  // namespace vx::ui
