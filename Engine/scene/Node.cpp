// Node: children, transforms, life on stage, timers and actions.
#include "Engine/scene/Node.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Engine/base/Log.h"
#include "Engine/event/EventDispatcher.h"
#include "Engine/render/Renderer.h"
#include "Engine/scene/Action.h"
#include "Engine/scene/ActionManager.h"
#include "Engine/scene/Director.h"
#include "Engine/scene/Scheduler.h"

namespace vx {

Node* Node::Create() {
  return CreateNode<Node>();
}

Node::~Node() {
  // The scheduler, the action manager and the dispatcher are told to forget this node before its
  // memory goes; the action manager, for one, holds its targets without retaining them.
  Sched().UnscheduleAllForTarget(this);
  Director::Get().GetActionManager().RemoveAllActionsFromTarget(this);
  Director::Get().GetEventDispatcher().RemoveEventListenersForNode(this);
  for (Node* child : children_) {
    // A child that someone else retains outlives this node, so its parent pointer must not be left
    // dangling.
    child->parent_ = nullptr;
    child->Release();
  }
}

Scheduler& Node::Sched() const {
  return Director::Get().GetScheduler();
}

// --- children ---

void Node::AddChild(Node* child) {
  AddChild(child, child ? child->localZOrder_ : 0);
}

void Node::AddChild(Node* child, int localZOrder, int tag) {
  if (!child) return;
  // Set before insertion, so the child's OnEnter already sees its tag.
  child->tag_ = tag;
  AddChild(child, localZOrder);
}

void Node::AddChild(Node* child, int localZOrder, const std::string& name) {
  if (!child) return;
  child->name_ = name;
  AddChild(child, localZOrder);
}

void Node::AddChild(Node* child, int localZOrder) {
  if (child == nullptr) {
    EngineLog(LogPriority::kWarn, "Node::AddChild null child ignored");
    return;
  }
  if (child->parent_ != nullptr) {
    EngineLog(LogPriority::kWarn, "Node::AddChild child '%s' already has a parent", child->name_.c_str());
    return;
  }
  // Starting at this node also catches adding a node to itself. A cycle would make the parent
  // walks and Visit run without end.
  for (const Node* n = this; n; n = n->parent_) {
    if (n == child) {
      EngineLog(LogPriority::kWarn, "Node::AddChild would make a cycle; ignored");
      return;
    }
  }
  InsertChild(child, localZOrder);
  // On a running parent the child enters at once; otherwise it waits for the parent's own OnEnter.
  if (running_) {
    child->OnEnter();
    child->OnEnterTransitionDidFinish();
  }
  OnChildrenChanged();
}

void Node::InsertChild(Node* child, int localZOrder) {
  child->Retain();
  child->parent_ = this;
  child->localZOrder_ = localZOrder;
  child->arrival_ = nextArrival_++;
  children_.push_back(child);
  childrenDirty_ = true;
}

// The exit handlers and Cleanup run while the child is still linked to its parent. Without cleanup
// its timers and actions are only paused, so they continue when it is added to a running parent
// again. The release comes last because it may destroy the child.
void Node::RemoveChild(Node* child, bool cleanup) {
  if (child == nullptr) return;
  auto it = std::find(children_.begin(), children_.end(), child);
  if (it == children_.end()) return;
  if (running_) {
    child->OnExitTransitionDidStart();
    child->OnExit();
  }
  if (cleanup) child->Cleanup();
  // Find again: exit handlers may have changed the child list.
  it = std::find(children_.begin(), children_.end(), child);
  if (it != children_.end()) children_.erase(it);
  child->parent_ = nullptr;
  OnChildrenChanged();
  child->Release();
}

void Node::RemoveFromParent() {
  if (parent_) parent_->RemoveChild(this, true);
}

// Looping until the list is empty also removes children that exit handlers add meanwhile.
void Node::RemoveAllChildren() {
  while (!children_.empty()) RemoveChild(children_.back(), true);
}

// Sorting is put off until someone reads the list, so adding many children costs one sort. The
// list and its flag are mutable to allow this from const methods.
void Node::SortChildren() const {
  if (!childrenDirty_) return;
  std::stable_sort(children_.begin(), children_.end(), [](const Node* l, const Node* r) {
    if (l->localZOrder_ != r->localZOrder_) return l->localZOrder_ < r->localZOrder_;
    return l->arrival_ < r->arrival_;
  });
  childrenDirty_ = false;
}

// The reference is to the live list, so adding or removing children while walking it invalidates
// iterators. The stage handlers below walk a copy for that reason.
const std::vector<Node*>& Node::GetChildren() const {
  SortChildren();
  return children_;
}

void Node::SetLocalZOrder(int z) {
  if (localZOrder_ == z) return;
  localZOrder_ = z;
  if (parent_) {
    // A re-ordered child counts as arriving now among its equals.
    arrival_ = parent_->nextArrival_++;
    parent_->childrenDirty_ = true;
  }
}

Node* Node::GetChildByTag(int tag) const {
  for (Node* child : GetChildren())
    if (child->tag_ == tag) return child;
  return nullptr;
}

Node* Node::GetChildByName(const std::string& name) const {
  // Nodes have an empty name by default, so an empty search would match the first unnamed child.
  if (name.empty()) return nullptr;
  for (Node* child : GetChildren())
    if (child->name_ == name) return child;
  return nullptr;
}

// Each child is tested before its own subtree, and that subtree before the next sibling, so a deep
// match under an earlier child wins over a later direct child.
Node* Node::FindChildRecursive(const std::string& name) const {
  if (name.empty()) return nullptr;
  for (Node* child : GetChildren()) {
    if (child->name_ == name) return child;
    if (Node* found = child->FindChildRecursive(name)) return found;
  }
  return nullptr;
}

// --- geometry ---

Rect Node::GetBoundingBox() const {
  // All four corners are transformed, so the box encloses the node when it is rotated too: an
  // unscaled 100 x 50 node turned by 90 degrees gives a box 50 wide and 100 high.
  const Affine t = NodeToParentTransform();
  const Vec2 corners[4] = {t.Apply({0, 0}), t.Apply({contentSize_.width, 0}),
                           t.Apply({0, contentSize_.height}),
                           t.Apply({contentSize_.width, contentSize_.height})};
  float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
  for (const Vec2& c : corners) {
    minX = std::min(minX, c.x);
    maxX = std::max(maxX, c.x);
    minY = std::min(minY, c.y);
    maxY = std::max(maxY, c.y);
  }
  return Rect(minX, minY, maxX - minX, maxY - minY);
}

Affine Node::NodeToParentTransform() const {
  // Local point p maps to: position + R * S * (p - anchorInPoints), where the anchor offset
  // applies unless the node ignores its anchor for positioning.
  const Vec2 anchorPoints =
      ignoreAnchor_ ? Vec2() : Vec2(anchor_.x * contentSize_.width, anchor_.y * contentSize_.height);
  // Rotation is clockwise in degrees while the y axis points up, hence the minus sign. At 90
  // degrees the local point (1, 0) maps to (0, -1), straight down.
  const float radians = -rotation_ * std::numbers::pi_v<float> / 180.0f;
  const float cosR = std::cos(radians), sinR = std::sin(radians);
  Affine t;
  t.a = cosR * scaleX_;
  t.b = sinR * scaleX_;
  t.c = -sinR * scaleY_;
  t.d = cosR * scaleY_;
  // The translation is chosen so the anchor lands on the position. For a 100 x 40 node, unscaled
  // and unrotated, with anchor (0.5, 0.5) at (200, 100), the origin goes to (150, 80).
  t.tx = position_.x - (t.a * anchorPoints.x + t.c * anchorPoints.y);
  t.ty = position_.y - (t.b * anchorPoints.x + t.d * anchorPoints.y);
  return t;
}

Affine Node::NodeToWorldTransform() const {
  Affine t = NodeToParentTransform();
  // Each parent multiplies from the left, because the node's own transform must apply first and
  // the root's last.
  for (const Node* p = parent_; p; p = p->parent_) t = p->NodeToParentTransform() * t;
  return t;
}

Vec2 Node::ConvertToNodeSpace(Vec2 world) const {
  // This needs nonzero scales all the way up, since a transform flattened to zero has no inverse.
  return NodeToWorldTransform().Inverse().Apply(world);
}

Vec2 Node::ConvertToWorldSpace(Vec2 local) const {
  return NodeToWorldTransform().Apply(local);
}

// --- look ---

bool Node::IsVisibleInTree() const {
  for (const Node* n = this; n; n = n->parent_)
    if (!n->visible_) return false;
  return true;
}

uint8_t Node::GetDisplayedOpacity() const {
  float value = opacity_ / 255.0f;
  // The walk ends at the first ancestor that does not cascade, and everything above it is left out
  // as well, as in Visit. Opacity 128 under a cascading parent of 128 gives about 64.
  for (const Node* p = parent_; p && p->cascadeOpacity_; p = p->parent_) value *= p->opacity_ / 255.0f;
  return static_cast<uint8_t>(std::lround(value * 255.0f));
}

// --- drawing ---

void Node::Visit(Renderer& renderer, const Affine& parentToWindow, float parentOpacity) {
  if (!visible_) return;
  const Affine toWindow = parentToWindow * NodeToParentTransform();
  const float opacity = parentOpacity * (static_cast<float>(opacity_) / 255.0f);
  // A node that does not cascade passes on 1, which also drops the opacity it received from above.
  const float passOn = cascadeOpacity_ ? opacity : 1.0f;
  Rect clip;
  const bool clipping = GetClippingRect(clip);
  if (clipping) renderer.PushClip(Renderer::WindowBounds(clip, toWindow));
  // The list is held by reference, so drawing code must not add, remove or re-order children of
  // this node.
  const std::vector<Node*>& children = GetChildren();
  size_t i = 0;
  // The list is sorted by z, so the negative children form its front part and the second loop
  // carries on from the same index.
  for (; i < children.size() && children[i]->localZOrder_ < 0; ++i)
    children[i]->Visit(renderer, toWindow, passOn);
  Draw(renderer, toWindow, opacity);
  for (; i < children.size(); ++i) children[i]->Visit(renderer, toWindow, passOn);
  if (clipping) renderer.PopClip();
}

void Node::Draw(Renderer& renderer, const Affine& nodeToWindow, float opacity) {
  (void)renderer;
  (void)nodeToWindow;
  (void)opacity;
}

bool Node::GetClippingRect(Rect& nodeRect) const {
  (void)nodeRect;
  return false;
}

// --- life on stage ---

void Node::OnEnter() {
  // Set before the children are walked, so a child added by a handler enters through AddChild at
  // once. The running_ test below then keeps a child from entering twice.
  running_ = true;
  // Children may be added or removed by a child's OnEnter: walk a retained copy.
  std::vector<Node*> copy = GetChildren();
  for (Node* c : copy) c->Retain();
  for (Node* c : copy) {
    if (c->parent_ == this && !c->running_) c->OnEnter();
    c->Release();
  }
  // Timers and actions added while the node was off stage were registered as paused; this is where
  // they begin to run.
  Sched().ResumeTarget(this);
  Director::Get().GetActionManager().ResumeTarget(this);
}

void Node::OnEnterTransitionDidFinish() {
  std::vector<Node*> copy = GetChildren();
  for (Node* c : copy) c->Retain();
  for (Node* c : copy) {
    if (c->parent_ == this) c->OnEnterTransitionDidFinish();
    c->Release();
  }
}

void Node::OnExitTransitionDidStart() {
  std::vector<Node*> copy = GetChildren();
  for (Node* c : copy) c->Retain();
  for (Node* c : copy) {
    if (c->parent_ == this) c->OnExitTransitionDidStart();
    c->Release();
  }
}

void Node::OnExit() {
  // Pausing keeps elapsed times, so a later OnEnter resumes where this left off. The node itself
  // goes off stage before its children do.
  Sched().PauseTarget(this);
  Director::Get().GetActionManager().PauseTarget(this);
  running_ = false;
  std::vector<Node*> copy = GetChildren();
  for (Node* c : copy) c->Retain();
  for (Node* c : copy) {
    if (c->parent_ == this && c->running_) c->OnExit();
    c->Release();
  }
}

// Listeners are left alone here and go in the destructor.
void Node::Cleanup() {
  StopAllActions();
  UnscheduleAllCallbacks();
  UnscheduleUpdate();
  std::vector<Node*> copy = GetChildren();
  for (Node* c : copy) c->Cleanup();
}

// --- updates and timers ---

void Node::ScheduleUpdate(int priority) {
  // The third argument registers the update as paused while the node is off stage.
  Sched().ScheduleUpdate(this, priority, !running_, [this](float dt) { Update(dt); });
}

void Node::UnscheduleUpdate() {
  Sched().UnscheduleUpdate(this);
}

void Node::Schedule(TimerCallback callback, float interval, const std::string& key) {
  Schedule(std::move(callback), interval, Scheduler::kRepeatForever, 0.0f, key);
}

void Node::Schedule(TimerCallback callback, float interval, unsigned repeat, float delay,
                    const std::string& key) {
  Sched().Schedule(std::move(callback), this, interval, repeat, delay, !running_, key);
}

void Node::ScheduleOnce(TimerCallback callback, float delay, const std::string& key) {
  Schedule(std::move(callback), 0.0f, 0, delay, key);
}

void Node::Unschedule(const std::string& key) {
  Sched().Unschedule(key, this);
}

bool Node::IsScheduled(const std::string& key) const {
  return Sched().IsScheduled(key, this);
}

void Node::UnscheduleAllCallbacks() {
  // This covers timers only and leaves the per-frame update in place, which is why Cleanup also
  // calls UnscheduleUpdate.
  Sched().UnscheduleAllTimersForTarget(this);
}

// --- actions ---

Action* Node::RunAction(Action* action) {
  if (action == nullptr) {
    EngineLog(LogPriority::kWarn, "Node::RunAction null action ignored");
    return nullptr;
  }
  // The action starts on its target at once even when paused, so a FadeTo run off stage records
  // the opacity of this moment. The manager retains it, so the returned pointer is good while the
  // action runs; keeping it longer needs a retain.
  Director::Get().GetActionManager().AddAction(action, this, !running_);
  return action;
}

void Node::StopAllActions() {
  Director::Get().GetActionManager().RemoveAllActionsFromTarget(this);
}

void Node::StopAction(Action* action) {
  // The manager matches by the action pointer alone and does not compare the target with this
  // node.
  Director::Get().GetActionManager().RemoveAction(action);
}

size_t Node::GetNumberOfRunningActions() const {
  return Director::Get().GetActionManager().GetNumberOfRunningActions(this);
}

}  // namespace vx
