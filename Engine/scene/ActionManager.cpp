// ActionManager: steps actions and drops the finished ones.
#include "Engine/scene/ActionManager.h"

#include <algorithm>

#include "Engine/scene/Action.h"

namespace vx {

void ActionManager::AddAction(Action* action, Node* target, bool paused) {
  if (!action || !target) return;
  action->Retain();
  entries_.push_back({action, target, paused, false});
  action->StartWithTarget(target);
}

void ActionManager::RemoveAction(Action* action) {
  for (auto& e : entries_) {
    if (e.action == action && !e.removed) {
      e.removed = true;
      e.action->Stop();
    }
  }
  Compact();
}

void ActionManager::RemoveAllActionsFromTarget(const Node* target) {
  for (auto& e : entries_) {
    if (e.target == target && !e.removed) {
      e.removed = true;
      e.action->Stop();
    }
  }
  Compact();
}

size_t ActionManager::GetNumberOfRunningActions(const Node* target) const {
  return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(),
                                           [&](const Entry& e) { return e.target == target && !e.removed; }));
}

void ActionManager::PauseTarget(const Node* target) {
  for (auto& e : entries_)
    if (e.target == target) e.paused = true;
}

void ActionManager::ResumeTarget(const Node* target) {
  for (auto& e : entries_)
    if (e.target == target) e.paused = false;
}

void ActionManager::Update(float dt) {
  ++updating_;
  // Index loop: actions started by a step (a call part running RunAction) are appended and
  // wait for the next frame.
  const size_t count = entries_.size();
  for (size_t i = 0; i < count; ++i) {
    if (entries_[i].removed || entries_[i].paused) continue;
    Action* action = entries_[i].action;
    action->Retain();
    action->Step(dt);
    // The step may have removed this entry (a call part stopping its own node's actions).
    if (!entries_[i].removed && action->IsDone()) {
      entries_[i].removed = true;
      action->Stop();
    }
    action->Release();
  }
  --updating_;
  Compact();
}

void ActionManager::Compact() {
  if (updating_ > 0) return;
  auto finished =
      std::stable_partition(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.removed; });
  std::vector<Action*> released;
  for (auto it = finished; it != entries_.end(); ++it) released.push_back(it->action);
  entries_.erase(finished, entries_.end());
  for (Action* a : released) a->Release();
}

}  // namespace vx
