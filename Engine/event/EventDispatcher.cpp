// EventDispatcher: custom events and touch delivery.
#include "Engine/event/EventDispatcher.h"

#include <algorithm>
#include <functional>

#include "Engine/base/Log.h"
#include "Engine/scene/Director.h"
#include "Engine/scene/Node.h"
#include "Engine/scene/Scene.h"

namespace vx {

namespace {
// Position of every node of the running scene in drawing order (children below z 0 first,
// then the node, then the rest), so that a later index means drawn on top.
void VisitOrder(const Node* node, std::map<const Node*, int>& order, int& counter) {
  // The split below relies on children being sorted by ascending local z, since the first loop
  // stops at the first child that is not negative. With children at z -1, 0 and 2 and the counter
  // at 0, the -1 child gets 0, the node 1, and the others 2 and 3.
  const auto& children = node->GetChildren();
  size_t i = 0;
  for (; i < children.size() && children[i]->GetLocalZOrder() < 0; ++i)
    VisitOrder(children[i], order, counter);
  order[node] = counter++;
  for (; i < children.size(); ++i) VisitOrder(children[i], order, counter);
}
}  // namespace

EventDispatcher::~EventDispatcher() {
  RemoveAllEventListeners();
}

void EventDispatcher::Add(EventListener* listener, int priority, Node* node) {
  if (listener == nullptr) {
    EngineLog(LogPriority::kWarn, "EventDispatcher: null listener ignored");
    return;
  }
  // One listener holds one slot at a time, because its priority, order and owner are stored in the
  // listener itself.
  if (listener->registered_) {
    EngineLog(LogPriority::kWarn, "EventDispatcher: listener already registered");
    return;
  }
  // This is the dispatcher's own reference, given back in Compact. A listener fresh from Create
  // goes from 1 to 2 here and is back at 1 once the autorelease pool drains.
  listener->Retain();
  listener->registered_ = true;
  listener->priority_ = priority;
  // The ever-growing number breaks ties between equal priorities.
  listener->order_ = nextOrder_++;
  listener->owner_ = node;
  (dispatching_ > 0 ? pending_ : slots_).push_back({listener, node});
}

void EventDispatcher::AddEventListenerWithFixedPriority(EventListener* listener, int fixedPriority) {
  if (fixedPriority == 0) {
    EngineLog(LogPriority::kWarn, "EventDispatcher: fixed priority 0 is reserved; listener ignored");
    return;
  }
  Add(listener, fixedPriority, nullptr);
}

void EventDispatcher::AddEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
  if (node == nullptr) {
    EngineLog(LogPriority::kWarn, "EventDispatcher: scene-graph listener without a node ignored");
    return;
  }
  Add(listener, 0, node);
}

// The caller does not own the returned listener. With priority 0 registration is refused but the
// pointer is still returned, held only by the autorelease pool.
EventListenerCustom* EventDispatcher::AddCustomEventListener(const std::string& name,
                                                             EventListenerCustom::Callback callback,
                                                             int fixedPriority) {
  EventListenerCustom* listener = EventListenerCustom::Create(name, std::move(callback));
  AddEventListenerWithFixedPriority(listener, fixedPriority);
  return listener;
}

// Removal only clears the flag, which stops further calls at once; Compact drops the slot and the
// reference, either now or when the outermost dispatch ends.
void EventDispatcher::RemoveEventListener(EventListener* listener) {
  if (listener == nullptr || !listener->registered_) return;
  listener->registered_ = false;
  Compact();
}

void EventDispatcher::RemoveEventListenersForNode(const Node* node) {
  // Both lists are searched so that a listener added and removed within the same dispatch never
  // becomes active. Fixed-priority slots carry a null node, so a real node never matches them.
  for (auto* list : {&slots_, &pending_}) {
    for (Slot& s : *list)
      if (s.node == node) s.listener->registered_ = false;
  }
  Compact();
}

void EventDispatcher::RemoveAllEventListeners() {
  for (auto* list : {&slots_, &pending_})
    for (Slot& s : *list) s.listener->registered_ = false;
  Compact();
}

// Counts listeners still waiting in pending_ and disabled ones too, but not those marked as
// removed.
size_t EventDispatcher::CountListeners(const std::string& customName) const {
  size_t n = 0;
  for (const auto* list : {&slots_, &pending_}) {
    for (const Slot& s : *list) {
      if (!s.listener->registered_ || s.listener->GetKind() != EventListener::Kind::kCustom) continue;
      if (static_cast<EventListenerCustom*>(s.listener)->GetEventName() == customName) ++n;
    }
  }
  return n;
}

void EventDispatcher::Compact() {
  // Dispatches further up the stack still hold raw listener pointers in their target lists, so
  // nothing is moved or released until the outermost one has finished.
  if (dispatching_ > 0) return;
  for (Slot& s : pending_) slots_.push_back(s);
  pending_.clear();
  // References are dropped only after slots_ is consistent again: releasing a listener can destroy
  // its callback and whatever that captured, and such a destructor may call back into the
  // dispatcher.
  std::vector<EventListener*> released;
  std::erase_if(slots_, [&](const Slot& s) {
    if (s.listener->registered_) return false;
    released.push_back(s.listener);
    return true;
  });
  for (EventListener* l : released) l->Release();
}

void EventDispatcher::DispatchCustomEvent(const std::string& name, void* userData) {
  // Works on a copy, so sorting by priority leaves slots_ in registration order.
  std::vector<Slot> targets;
  for (const Slot& s : slots_) {
    if (s.listener->GetKind() == EventListener::Kind::kCustom && s.listener->registered_ &&
        static_cast<EventListenerCustom*>(s.listener)->GetEventName() == name)
      targets.push_back(s);
  }
  if (targets.empty()) return;
  // Priorities -1, 1, 1 run in that order, the two equal ones by registration number.
  std::stable_sort(targets.begin(), targets.end(), [](const Slot& l, const Slot& r) {
    if (l.listener->priority_ != r.listener->priority_) return l.listener->priority_ < r.listener->priority_;
    return l.listener->order_ < r.listener->order_;
  });
  EventCustom event(name, userData);
  // While this is above zero, Add writes to pending_ and Compact does nothing, which keeps the
  // listeners in targets alive even if a callback removes them.
  ++dispatching_;
  for (const Slot& s : targets) {
    // Removed by an earlier listener of this dispatch: skip.
    if (s.listener->registered_ && s.listener->enabled_)
      static_cast<EventListenerCustom*>(s.listener)->Invoke(&event);
  }
  // Must come before Compact, which returns early while the count is above zero.
  --dispatching_;
  Compact();
}

std::vector<EventDispatcher::Slot> EventDispatcher::SortedTouchSlots() const {
  std::vector<Slot> touchSlots;
  for (const Slot& s : slots_) {
    if (s.listener->GetKind() == EventListener::Kind::kCustom || !s.listener->registered_) continue;
    // Fixed-priority listeners have no node and pass this test.
    if (s.node && !s.node->IsRunning()) continue;
    touchSlots.push_back(s);
  }
  std::map<const Node*, int> order;
  // Without a running scene the map stays empty and all scene-graph listeners rank equal, leaving
  // registration order to decide.
  if (Node* scene = Director::Get().GetRunningScene()) {
    int counter = 0;
    VisitOrder(scene, order, counter);
  }
  // Negative fixed priorities, then scene-graph listeners topmost first, then positive ones.
  auto rank = [&](const Slot& s) -> std::pair<int, long> {
    const int p = s.listener->priority_;
    if (p < 0) return {0, p};
    if (p == 0) {
      auto it = order.find(s.node);
      // Negating the drawing index puts the topmost node first: index 5 becomes -5 and sorts
      // before index 2 at -2. A node outside the running scene gets 0, level with the node drawn
      // first.
      return {1, it == order.end() ? 0 : -static_cast<long>(it->second)};
    }
    return {2, p};
  };
  std::stable_sort(touchSlots.begin(), touchSlots.end(), [&](const Slot& l, const Slot& r) {
    const auto rl = rank(l), rr = rank(r);
    if (rl != rr) return rl < rr;
    return l.listener->order_ < r.listener->order_;
  });
  return touchSlots;
}

void EventDispatcher::DispatchTouchEvent(TouchPhase phase, const std::vector<Touch*>& touches) {
  if (touches.empty()) return;
  const std::vector<Slot> targets = SortedTouchSlots();
  ++dispatching_;
  // Holds an extra reference on each target through both passes, matched by the Release loop at
  // the end.
  for (const Slot& s : targets) s.listener->Retain();

  // One-by-one listeners first; a swallowed touch does not reach anyone after its owner.
  std::vector<Touch*> remaining = touches;
  // Each listener sees only the touches that earlier ones let through; kept collects what it
  // passes on, in the original order.
  for (const Slot& s : targets) {
    if (s.listener->GetKind() != EventListener::Kind::kTouchOneByOne) continue;
    auto* l = static_cast<EventListenerTouchOneByOne*>(s.listener);
    std::vector<Touch*> kept;
    for (Touch* t : remaining) {
      bool swallowed = false;
      if (l->registered_ && l->enabled_) {
        auto claimed = std::find(l->claimed_.begin(), l->claimed_.end(), t->GetId());
        if (phase == TouchPhase::kBegan) {
          // A listener without a began handler, or one that answers false, makes no claim and so
          // gets none of this touch's later phases.
          if (l->onTouchBegan && l->onTouchBegan(t)) {
            l->claimed_.push_back(t->GetId());
            swallowed = l->swallowTouches;
          }
        } else if (claimed != l->claimed_.end()) {
          // Swallowing applies to the later phases as well, even when the listener has no handler
          // for them, so those behind it never get a moved or ended touch whose start they missed.
          swallowed = l->swallowTouches;
          if (phase == TouchPhase::kMoved) {
            if (l->onTouchMoved) l->onTouchMoved(t);
          } else {
            // The claim goes before the handler runs: a handler that dispatches touches itself
            // could change claimed_ and invalidate the iterator.
            l->claimed_.erase(claimed);
            auto& handler = phase == TouchPhase::kEnded ? l->onTouchEnded : l->onTouchCancelled;
            if (handler) handler(t);
          }
        }
      }
      if (!swallowed) kept.push_back(t);
    }
    remaining.swap(kept);
  }

  // All-at-once listeners share the touches no one swallowed, in one call each. If touches 1 and 2
  // begin and 1 is swallowed, they receive a list holding only 2.
  if (!remaining.empty()) {
    for (const Slot& s : targets) {
      if (s.listener->GetKind() != EventListener::Kind::kTouchAllAtOnce) continue;
      // Checked again here because a callback earlier in this dispatch may have removed or
      // disabled the listener.
      if (!s.listener->registered_ || !s.listener->enabled_) continue;
      auto* l = static_cast<EventListenerTouchAllAtOnce*>(s.listener);
      const EventListenerTouchAllAtOnce::Callback* handler = nullptr;
      switch (phase) {
        case TouchPhase::kBegan:
          handler = &l->onTouchesBegan;
          break;
        case TouchPhase::kMoved:
          handler = &l->onTouchesMoved;
          break;
        case TouchPhase::kEnded:
          handler = &l->onTouchesEnded;
          break;
        case TouchPhase::kCancelled:
          handler = &l->onTouchesCancelled;
          break;
      }
      // The phase picks a member that always exists, but the function in it may be unset.
      if (*handler) (*handler)(remaining);
    }
  }

  // The dispatcher's own references remain until Compact, which then frees the listeners removed
  // along the way and admits the pending ones.
  for (const Slot& s : targets) s.listener->Release();
  --dispatching_;
  Compact();
}

}  // namespace vx
