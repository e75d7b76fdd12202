// EventDispatcher: delivers custom events by name and touches to listeners.
// Fixed-priority listeners run lower number first, equal numbers in order of registration.
// Touch listeners bound to a node (scene-graph priority) run topmost node first, between the
// negative and the positive fixed priorities, and only while their node is on stage.
// Dispatch may nest; listeners added during a dispatch wait for the next one, listeners
// removed during a dispatch are not called again.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "Engine/event/Event.h"

namespace vx {

class Node;

class EventDispatcher {
 public:
  EventDispatcher() = default;
  EventDispatcher(const EventDispatcher&) = delete;
  EventDispatcher& operator=(const EventDispatcher&) = delete;
  ~EventDispatcher();

  // Priority 0 is reserved for scene-graph listeners; a fixed listener with 0 is refused.
  void AddEventListenerWithFixedPriority(EventListener* listener, int fixedPriority);
  void AddEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
  EventListenerCustom* AddCustomEventListener(const std::string& name, EventListenerCustom::Callback callback,
                                              int fixedPriority = 1);
  void RemoveEventListener(EventListener* listener);
  void RemoveEventListenersForNode(const Node* node);
  void RemoveAllEventListeners();
  size_t CountListeners(const std::string& customName) const;

  void DispatchCustomEvent(const std::string& name, void* userData = nullptr);
  void DispatchTouchEvent(TouchPhase phase, const std::vector<Touch*>& touches);

 private:
  struct Slot {
    EventListener* listener;  // retained
    Node* node;               // scene-graph listeners only
  };
  std::vector<Slot> SortedTouchSlots() const;
  void Add(EventListener* listener, int priority, Node* node);
  void Compact();

  std::vector<Slot> slots_;    // in order of registration
  std::vector<Slot> pending_;  // registered during a dispatch
  int dispatching_ = 0;
  uint64_t nextOrder_ = 0;
};

}  // namespace vx
