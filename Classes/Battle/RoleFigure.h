// RoleFigure: the animated figure of a role — the node tree of the role's layout file with its
// timeline running on it. A layout that cannot be read gives an empty figure; an animation the
// layout lacks logs one line (once per name) and is reported as not played.
#pragma once

#include <functional>
#include <set>
#include <string>

#include "Engine/scene/Node.h"

namespace vx::ui {
class ActionTimeline;
}

class RoleFigure : public vx::Node {
 public:
  static RoleFigure* Create(const std::string& layoutFile);

  bool Init() override;
  // Starts the named animation; false when the layout has no such animation.
  bool Play(const std::string& name, bool loop);
  // Called at the last frame of every play (every round of a looping one).
  void SetFinishCallback(std::function<void()> callback);
  vx::ui::ActionTimeline* GetTimeline() const { return timeline_; }
  const std::string& GetFile() const { return file_; }

 private:
  template <typename T, typename... Args>
  friend T* vx::CreateNode(Args&&... args);
  explicit RoleFigure(std::string file) : file_(std::move(file)) {}

  std::string file_;
  vx::ui::ActionTimeline* timeline_ = nullptr;  // runs on this node
  std::set<std::string> reported_;
};
