// ActionTimeline: a layout file's animations, running as an action on a node. It plays a
// named animation (a frame range) once or looping, or a frame range from a given frame, or
// stands still on one frame. Each frame sets the key-framed properties of the nodes it names
// (looked up under the node it runs on). The last-frame callback runs when a play reaches the
// last frame of its range: once for a play that does not loop, and at the end of every round
// of a looping one. It may start another play of the same timeline.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Engine/scene/Action.h"
#include "Engine/scene/Node.h"
#include "Engine/ui/TimelineData.h"

namespace vx::ui {

class ActionTimeline : public Action {
 public:
  // Autoreleased; a timeline without data (a file that could not be read) does nothing.
  static ActionTimeline* Create(std::shared_ptr<const TimelineData> data);
  ActionTimeline* Clone() const;

  // Plays the named animation; an unknown name logs one line and changes nothing.
  void Play(const std::string& name, bool loop);
  // Plays from `startFrame` to the end of the whole timeline (or to `endFrame`).
  void GotoFrameAndPlay(int startFrame, bool loop);
  void GotoFrameAndPlay(int startFrame, int endFrame, bool loop);
  // Shows the frame and stops there.
  void GotoFrameAndPause(int frame);
  void Pause() { playing_ = false; }
  void Resume();
  bool IsPlaying() const { return playing_; }
  bool IsLooping() const { return loop_; }
  int GetCurrentFrame() const { return current_; }
  int GetStartFrame() const { return start_; }
  int GetEndFrame() const { return end_; }
  // The last frame of the whole timeline.
  int GetLastFrame() const { return data_ ? data_->duration : 0; }
  bool IsAnimationInfoExists(const std::string& name) const { return data_ && data_->FindAnimation(name); }
  const TimelineData* GetData() const { return data_.get(); }

  void SetLastFrameCallFunc(std::function<void()> callback) { lastFrameCallback_ = std::move(callback); }
  void ClearLastFrameCallFunc() { lastFrameCallback_ = nullptr; }

  void StartWithTarget(Node* target) override;
  void Stop() override;
  void Step(float dt) override;
  // A timeline stays on its node until removed, paused or not.
  bool IsDone() const override { return false; }

 private:
  explicit ActionTimeline(std::shared_ptr<const TimelineData> data) : data_(std::move(data)) {}
  void Start(int from, int to, bool loop);
  void Advance();
  void ReachedEnd();
  void ApplyFrame(int frame);

  std::shared_ptr<const TimelineData> data_;
  struct Binding {
    const Track* track;
    Node* node;
    // Nodes under the target are held (one may be taken out of the tree while animated); the
    // target itself is not, as it owns this action and holding it would keep both alive.
    RefPtr<Node> hold;
  };
  std::vector<Binding> bound_;
  int start_ = 0;
  int end_ = 0;
  int current_ = 0;
  bool loop_ = false;
  bool playing_ = false;
  bool shown_ = false;  // a frame has been chosen (applied once a target is known)
  float pending_ = 0;   // frames of time not yet stepped
  unsigned plays_ = 0;  // counts starts, so a callback that starts a new play is noticed
  std::function<void()> lastFrameCallback_;
};

}  // namespace vx::ui
