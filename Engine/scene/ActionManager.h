// ActionManager: runs every node's actions once per frame, before any other update.
#pragma once

#include <cstddef>
#include <vector>

namespace vx {

class Action;
class Node;

class ActionManager {
 public:
  ActionManager() = default;
  ActionManager(const ActionManager&) = delete;
  ActionManager& operator=(const ActionManager&) = delete;

  void AddAction(Action* action, Node* target, bool paused);
  void RemoveAction(Action* action);
  void RemoveAllActionsFromTarget(const Node* target);
  size_t GetNumberOfRunningActions(const Node* target) const;
  void PauseTarget(const Node* target);
  void ResumeTarget(const Node* target);

  void Update(float dt);

 private:
  struct Entry {
    Action* action;  // retained
    Node* target;    // not retained: the target removes its actions when destroyed
    bool paused;
    bool removed;
  };
  void Compact();

  std::vector<Entry> entries_;
  int updating_ = 0;
};

}  // namespace vx
