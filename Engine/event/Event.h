// Events and listeners: custom events by name with a payload pointer, and touches.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Engine/base/Ref.h"
#include "Engine/base/Types.h"

namespace vx {

class EventCustom {
 public:
  EventCustom(std::string name, void* userData) : name_(std::move(name)), userData_(userData) {}
  const std::string& GetEventName() const { return name_; }
  // The sender's payload; valid only while listeners run.
  void* GetUserData() const { return userData_; }

 private:
  std::string name_;
  void* userData_;
};

// One finger. Locations are view points with the origin at the bottom left.
class Touch {
 public:
  Touch(int id, Vec2 location) : id_(id), location_(location), previous_(location), start_(location) {}
  int GetId() const { return id_; }
  Vec2 GetLocation() const { return location_; }
  Vec2 GetPreviousLocation() const { return previous_; }
  Vec2 GetStartLocation() const { return start_; }
  void MoveTo(Vec2 location) {
    previous_ = location_;
    location_ = location;
  }

 private:
  int id_;
  Vec2 location_;
  Vec2 previous_;
  Vec2 start_;
};

class EventListener : public Ref {
 public:
  enum class Kind { kCustom, kTouchAllAtOnce, kTouchOneByOne };
  Kind GetKind() const { return kind_; }
  int GetFixedPriority() const { return priority_; }
  bool IsRegistered() const { return registered_; }
  bool IsEnabled() const { return enabled_; }
  void SetEnabled(bool on) { enabled_ = on; }

 protected:
  explicit EventListener(Kind kind) : kind_(kind) {}

 private:
  friend class EventDispatcher;
  Kind kind_;
  int priority_ = 0;
  bool registered_ = false;
  bool enabled_ = true;
  uint64_t order_ = 0;
  Ref* owner_ = nullptr;  // the node of a scene-graph listener
};

class EventListenerCustom : public EventListener {
 public:
  using Callback = std::function<void(EventCustom*)>;
  static EventListenerCustom* Create(const std::string& name, Callback callback);
  const std::string& GetEventName() const { return name_; }
  void Invoke(EventCustom* event) const {
    if (callback_) callback_(event);
  }

 private:
  EventListenerCustom(std::string name, Callback callback)
      : EventListener(Kind::kCustom), name_(std::move(name)), callback_(std::move(callback)) {}
  std::string name_;
  Callback callback_;
};

// Receives every touch of a phase at once, as the list of the touches that changed.
class EventListenerTouchAllAtOnce : public EventListener {
 public:
  using Callback = std::function<void(const std::vector<Touch*>&)>;
  static EventListenerTouchAllAtOnce* Create();
  Callback onTouchesBegan;
  Callback onTouchesMoved;
  Callback onTouchesEnded;
  Callback onTouchesCancelled;

 private:
  EventListenerTouchAllAtOnce() : EventListener(Kind::kTouchAllAtOnce) {}
};

// Receives one touch at a time; a listener that answers true to began owns that touch's
// moved, ended and cancelled events, and when it swallows, listeners after it never see it.
class EventListenerTouchOneByOne : public EventListener {
 public:
  static EventListenerTouchOneByOne* Create();
  std::function<bool(Touch*)> onTouchBegan;
  std::function<void(Touch*)> onTouchMoved;
  std::function<void(Touch*)> onTouchEnded;
  std::function<void(Touch*)> onTouchCancelled;
  bool swallowTouches = false;

 private:
  friend class EventDispatcher;
  EventListenerTouchOneByOne() : EventListener(Kind::kTouchOneByOne) {}
  std::vector<int> claimed_;
};

enum class TouchPhase { kBegan, kMoved, kEnded, kCancelled };

}  // namespace vx
