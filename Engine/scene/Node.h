// Node: the scene-graph element. Children are ordered by local z-order, then by arrival;
// nodes carry a tag and a name, a transform (position, anchor, scale, rotation), visibility,
// an opacity that cascades to children, a content size, per-node updates and timers and
// running actions. Visit draws the subtree through a Renderer (Engine/render/Renderer.h).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Engine/base/Affine.h"
#include "Engine/base/Ref.h"
#include "Engine/base/Types.h"

namespace vx {

class Action;
class Renderer;
class Scheduler;

class Node : public Ref {
 public:
  static constexpr int kInvalidTag = -1;
  using TimerCallback = std::function<void(float)>;

  static Node* Create();
  Node() = default;
  ~Node() override;

  // Initialisation after construction; factories call it and drop the node when it fails.
  virtual bool Init() { return true; }

  // --- children ---
  void AddChild(Node* child);
  void AddChild(Node* child, int localZOrder);
  void AddChild(Node* child, int localZOrder, int tag);
  void AddChild(Node* child, int localZOrder, const std::string& name);
  void RemoveChild(Node* child, bool cleanup = true);
  void RemoveFromParent();
  void RemoveAllChildren();
  // Children in drawing order: ascending local z-order, equal z in order of arrival.
  const std::vector<Node*>& GetChildren() const;
  size_t GetChildrenCount() const { return children_.size(); }
  Node* GetParent() const { return parent_; }
  Node* GetChildByTag(int tag) const;
  Node* GetChildByName(const std::string& name) const;
  // Depth-first search of the whole subtree (this node excluded) for the first node so named.
  Node* FindChildRecursive(const std::string& name) const;

  // --- identity and order ---
  int GetTag() const { return tag_; }
  void SetTag(int tag) { tag_ = tag; }
  const std::string& GetName() const { return name_; }
  void SetName(const std::string& name) { name_ = name; }
  int GetLocalZOrder() const { return localZOrder_; }
  void SetLocalZOrder(int z);

  // --- geometry ---
  Vec2 GetPosition() const { return position_; }
  virtual void SetPosition(Vec2 p) { position_ = p; }
  void SetPosition(float x, float y) { SetPosition(Vec2(x, y)); }
  Vec2 GetAnchorPoint() const { return anchor_; }
  void SetAnchorPoint(Vec2 a) { anchor_ = a; }
  // When true (the default for plain nodes) the anchor does not offset the node: its origin sits at
  // the position. Sprites and widgets set it false so the anchor point sits at the position.
  bool IsIgnoreAnchorPointForPosition() const { return ignoreAnchor_; }
  void SetIgnoreAnchorPointForPosition(bool ignore) { ignoreAnchor_ = ignore; }
  float GetScaleX() const { return scaleX_; }
  float GetScaleY() const { return scaleY_; }
  float GetScale() const { return scaleX_; }
  void SetScale(float s) { scaleX_ = scaleY_ = s; }
  void SetScaleX(float s) { scaleX_ = s; }
  void SetScaleY(float s) { scaleY_ = s; }
  // Degrees, clockwise as on screen.
  float GetRotation() const { return rotation_; }
  void SetRotation(float degrees) { rotation_ = degrees; }
  Size GetContentSize() const { return contentSize_; }
  virtual void SetContentSize(Size s) { contentSize_ = s; }
  // The node's rectangle in its parent's space (axis-aligned, scale applied, no rotation).
  Rect GetBoundingBox() const;

  Affine NodeToParentTransform() const;
  Affine NodeToWorldTransform() const;
  Vec2 ConvertToNodeSpace(Vec2 world) const;
  Vec2 ConvertToWorldSpace(Vec2 local) const;

  // --- look ---
  bool IsVisible() const { return visible_; }
  virtual void SetVisible(bool v) { visible_ = v; }
  // Visible itself and through every ancestor.
  bool IsVisibleInTree() const;
  uint8_t GetOpacity() const { return opacity_; }
  virtual void SetOpacity(uint8_t o) { opacity_ = o; }
  // Opacity as drawn: own opacity times every cascading ancestor's.
  uint8_t GetDisplayedOpacity() const;
  bool IsCascadeOpacityEnabled() const { return cascadeOpacity_; }
  void SetCascadeOpacityEnabled(bool on) { cascadeOpacity_ = on; }
  Color3B GetColor() const { return color_; }
  virtual void SetColor(Color3B c) { color_ = c; }

  // --- life on stage ---
  bool IsRunning() const { return running_; }
  virtual void OnEnter();
  virtual void OnEnterTransitionDidFinish();
  virtual void OnExitTransitionDidStart();
  virtual void OnExit();
  // Stops actions and timers of this node and its subtree (on removal with cleanup).
  virtual void Cleanup();

  // --- per-frame update and timers (run only while the node is on stage) ---
  void ScheduleUpdate(int priority = 0);
  void UnscheduleUpdate();
  virtual void Update(float dt) { (void)dt; }
  void Schedule(TimerCallback callback, float interval, const std::string& key);
  void Schedule(TimerCallback callback, float interval, unsigned repeat, float delay, const std::string& key);
  void ScheduleOnce(TimerCallback callback, float delay, const std::string& key);
  void Unschedule(const std::string& key);
  bool IsScheduled(const std::string& key) const;
  void UnscheduleAllCallbacks();

  // --- actions (run only while the node is on stage) ---
  Action* RunAction(Action* action);
  void StopAllActions();
  void StopAction(Action* action);
  size_t GetNumberOfRunningActions() const;

  // --- drawing ---
  // Draws the subtree: nothing when invisible; children of negative z first, then this node's
  // own content, then the other children. `parentToWindow` maps the parent's space to window
  // pixels; `parentOpacity` (0..1) is what the parent passes on (1 when it does not cascade).
  virtual void Visit(Renderer& renderer, const Affine& parentToWindow, float parentOpacity);

  // Opaque per-node data for game code.
  void* GetUserData() const { return userData_; }
  void SetUserData(void* data) { userData_ = data; }

 protected:
  Scheduler& Sched() const;
  // Hook for subclasses that cache something derived from their size or look.
  virtual void OnChildrenChanged() {}
  // This node's own content; `opacity` (0..1) is the displayed opacity. Plain nodes draw nothing.
  virtual void Draw(Renderer& renderer, const Affine& nodeToWindow, float opacity);
  // A node that clips its subtree returns true with the rectangle, in its own space.
  virtual bool GetClippingRect(Rect& nodeRect) const;

 private:
  void InsertChild(Node* child, int localZOrder);
  void SortChildren() const;

  Node* parent_ = nullptr;
  mutable std::vector<Node*> children_;
  mutable bool childrenDirty_ = false;
  uint32_t arrival_ = 0;  // order of arrival among siblings, for ties of z-order
  uint32_t nextArrival_ = 0;

  int tag_ = kInvalidTag;
  std::string name_;
  int localZOrder_ = 0;

  Vec2 position_;
  Vec2 anchor_;
  bool ignoreAnchor_ = true;
  float scaleX_ = 1, scaleY_ = 1;
  float rotation_ = 0;
  Size contentSize_;

  bool visible_ = true;
  uint8_t opacity_ = 255;
  bool cascadeOpacity_ = true;
  Color3B color_;

  bool running_ = false;
  void* userData_ = nullptr;
};

// Creates T with `new`, runs Init, and hands it to the autorelease pool; null on failure.
template <typename T, typename... Args>
T* CreateNode(Args&&... args) {
  T* node = new T(std::forward<Args>(args)...);
  if (!node->Init()) {
    node->Release();
    return nullptr;
  }
  node->Autorelease();
  return node;
}

}  // namespace vx
