// ActionTimeline: frame stepping, the last-frame callback and applying key frames.
#include "Engine/ui/Timeline.h"

#include <algorithm>
#include <cmath>

#include "Engine/base/Log.h"
#include "Engine/scene/Node.h"
#include "Engine/scene/Sprite.h"
#include "Engine/ui/Button.h"
#include "Engine/ui/ImageView.h"

namespace vx::ui {

namespace {
// A hitch of several seconds must not turn into thousands of rounds of a short loop.
constexpr int kMaxFramesPerStep = 600;

// Tries the node types in turn and calls the loader of the first that fits; a node of another type
// is left as it is. On a button only the normal picture changes.
void ApplyPicture(Node* node, const std::string& picture) {
  if (auto* image = dynamic_cast<ImageView*>(node)) {
    image->LoadTexture(picture);
  } else if (auto* button = dynamic_cast<Button*>(node)) {
    button->LoadTextureNormal(picture);
  } else if (auto* sprite = dynamic_cast<Sprite*>(node)) {
    sprite->SetSpriteFrame(picture);
  }
}

// Needs at least one key frame, which reading ensures. With linear keys at frame 10 (x 0) and 20
// (x 100), frame 15 gives t = 0.5 and x = 50, frame 5 gives 0 and frame 30 gives 100.
void ApplyTrack(const Track& track, Node* node, int frame) {
  const std::vector<KeyFrame>& keys = track.frames;
  // The last key frame at or before `frame` (the first one before the track starts).
  auto next =
      std::upper_bound(keys.begin(), keys.end(), frame, [](int f, const KeyFrame& k) { return f < k.frame; });
  const KeyFrame& from = next == keys.begin() ? keys.front() : *(next - 1);
  Vec2 value = from.value;
  // The divisor is at least 1 even when key frames share a number: from.frame is at most `frame`,
  // and upper_bound makes next->frame greater than it.
  if (next != keys.begin() && next != keys.end() && from.ease != Ease::kStep) {
    const float t = static_cast<float>(frame - from.frame) / static_cast<float>(next->frame - from.frame);
    value = from.value + (next->value - from.value) * ApplyEase(from.ease, t);
  }
  switch (track.property) {
    case TrackProperty::kPosition:
      node->SetPosition(value);
      break;
    case TrackProperty::kScale:
      node->SetScaleX(value.x);
      node->SetScaleY(value.y);
      break;
    case TrackProperty::kRotation:
      node->SetRotation(value.x);
      break;
    case TrackProperty::kOpacity:
      // BackOut can carry a value past its key frame. Without the clamp the cast would wrap,
      // turning 260 into 4.
      node->SetOpacity(static_cast<uint8_t>(std::clamp(std::lround(value.x), 0L, 255L)));
      break;
    case TrackProperty::kVisible:
      node->SetVisible(from.visible);
      break;
    case TrackProperty::kPicture:
      ApplyPicture(node, from.picture);
      break;
  }
}

}  // namespace

ActionTimeline* ActionTimeline::Create(std::shared_ptr<const TimelineData> data) {
  auto* timeline = new ActionTimeline(std::move(data));
  timeline->Autorelease();
  return timeline;
}

// The copy shares the data and takes the callback, but not the play state: it has no target and no
// chosen frame.
ActionTimeline* ActionTimeline::Clone() const {
  ActionTimeline* copy = Create(data_);
  copy->lastFrameCallback_ = lastFrameCallback_;
  return copy;
}

// Looks the nodes up once, so that steps need no search by name. A frame chosen before there was a
// target is applied at the end.
void ActionTimeline::StartWithTarget(Node* target) {
  Action::StartWithTarget(target);
  bound_.clear();
  if (!data_ || !target) return;
  for (const Track& track : data_->tracks) {
    Node* node = target->GetName() == track.node ? target : target->FindChildRecursive(track.node);
    if (node) {
      bound_.push_back({&track, node, node == target ? RefPtr<Node>() : RefPtr<Node>(node)});
    } else {
      EngineLog(LogPriority::kWarn, "ActionTimeline: no node \"%s\" under \"%s\"", track.node.c_str(),
                target->GetName().c_str());
    }
  }
  if (shown_) ApplyFrame(current_);
}

// shown_ and current_ are kept, so a later StartWithTarget shows the same frame, standing still
// until Resume or a new play.
void ActionTimeline::Stop() {
  bound_.clear();
  playing_ = false;
  Action::Stop();
}

void ActionTimeline::Play(const std::string& name, bool loop) {
  const AnimationInfo* info = data_ ? data_->FindAnimation(name) : nullptr;
  if (!info) {
    EngineLog(LogPriority::kWarn, "ActionTimeline::Play no animation \"%s\"", name.c_str());
    return;
  }
  Start(info->start, info->end, loop);
}

void ActionTimeline::GotoFrameAndPlay(int startFrame, bool loop) {
  GotoFrameAndPlay(startFrame, GetLastFrame(), loop);
}

void ActionTimeline::GotoFrameAndPlay(int startFrame, int endFrame, bool loop) {
  // The end is clamped first because it bounds the start: start 50 with end 30 plays the single
  // frame 30.
  endFrame = std::clamp(endFrame, 0, TimelineData::kMaxFrame);
  Start(std::clamp(startFrame, 0, endFrame), endFrame, loop);
}

void ActionTimeline::GotoFrameAndPause(int frame) {
  frame = std::clamp(frame, 0, TimelineData::kMaxFrame);
  // Going through Start raises plays_, which a running Step notices. The range reaches to the last
  // frame, so Resume plays on from here.
  Start(frame, std::max(frame, GetLastFrame()), false);
  playing_ = false;
}

void ActionTimeline::Resume() {
  if (shown_) playing_ = true;
}

void ActionTimeline::Start(int from, int to, bool loop) {
  ++plays_;
  start_ = from;
  end_ = to;
  current_ = from;
  loop_ = loop;
  playing_ = true;
  shown_ = true;
  pending_ = 0;
  ApplyFrame(current_);
}

void ActionTimeline::Step(float dt) {
  // Written as !(dt > 0) so that NaN is turned away too; dt <= 0 would let it through.
  if (!playing_ || !target_ || !data_ || !(dt > 0)) return;
  pending_ += dt * data_->fps;
  // Frame times are floats: sixty 1/60 s steps at 60 frames per second are sixty frames.
  constexpr float kEpsilon = 1e-3f;
  for (int n = 0; n < kMaxFramesPerStep && pending_ >= 1 - kEpsilon; ++n) {
    // With the tolerance 0.9995 counts as a whole frame, and the rest would be -0.0005 without the
    // max.
    pending_ = std::max(0.0f, pending_ - 1);
    const unsigned play = plays_;
    // The callback run by Advance may drop the last other reference; this one keeps the members
    // readable for the check after it.
    RefPtr<ActionTimeline> keep(this);
    Advance();
    // A callback that started another play, paused or removed us ends this step.
    if (play != plays_ || !playing_ || !target_) return;
  }
  // A whole frame is left only when the limit ended the loop; the backlog is dropped, not carried
  // into the next step.
  if (pending_ >= 1) pending_ = 0;
}

// The jump back to the start takes a step of its own: a loop over 0 to 2 shows 1, 2 (callback), 0,
// 1, 2 (callback).
void ActionTimeline::Advance() {
  if (current_ < end_) {
    ApplyFrame(++current_);
    if (current_ == end_) ReachedEnd();
    return;
  }
  if (!loop_) {  // a range of one frame: its end is reached at the first step
    ReachedEnd();
    return;
  }
  current_ = start_;
  ApplyFrame(current_);
  if (start_ == end_) ReachedEnd();
}

void ActionTimeline::ReachedEnd() {
  // Cleared before the callback, so that a play started by the callback is not stopped again.
  if (!loop_) playing_ = false;
  if (lastFrameCallback_) {
    // Runs a copy, because the callback may replace or clear lastFrameCallback_ while it runs.
    std::function<void()> callback = lastFrameCallback_;
    callback();
  }
}

void ActionTimeline::ApplyFrame(int frame) {
  for (const Binding& b : bound_) ApplyTrack(*b.track, b.node, frame);
}

}  // namespace vx::ui
