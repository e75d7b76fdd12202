// LayoutTimeline.
#include "Base/LayoutTimeline.h"

#include "Base/MyDebug.h"
#include "Base/MySingleton.h"
#include "Engine/ui/LayoutReader.h"
#include "Engine/ui/Timeline.h"
#include "Engine/ui/TimelineCache.h"

namespace LayoutTimeline {

namespace {
// Plays layout animations in such a way that a caller waiting for the end is still answered when
// nothing can be played. CanPlay decides, Play acts on its answer and returns false on a refusal,
// and the functions that take both an owner and a `done` then pass `done` to Later. Later puts it
// on the owner's scheduler, or calls it at once when there is no owner.
constexpr const char* kLaterKey = "LayoutTimeline::Later";

void Later(vx::Node* owner, std::function<void()> done) {
  if (!done) return;
  if (owner == nullptr) {
    done();
    return;
  }
  // One frame later, on the owner: it dies with the owner, so it never calls into a gone panel.
  static unsigned serial = 0;
  // The serial gives each call its own key, such as "LayoutTimeline::Later1" and then
  // "LayoutTimeline::Later2", so two finishes waiting on the same owner do not share one.
  owner->ScheduleOnce([done = std::move(done)](float) { done(); }, 0,
                      std::string(kLaterKey) + std::to_string(++serial));
}
}  // namespace

vx::Node* Load(const std::string& file) {
  return vx::ui::LayoutReader::CreateNode(file);
}

vx::ui::ActionTimeline* RunTimeline(const std::string& file, vx::Node* node) {
  if (node == nullptr) return nullptr;
  vx::ui::ActionTimeline* timeline = vx::ui::TimelineCache::Get().CreateAction(file);
  node->RunAction(timeline);
  return timeline;
}

bool CanPlay(const vx::ui::ActionTimeline* timeline, const std::string& name) {
  if (timeline == nullptr || timeline->GetData() == nullptr) return false;
  // The whole timeline counts as playable only when its last frame lies beyond frame 0.
  if (name.empty()) return timeline->GetLastFrame() > 0;
  return timeline->IsAnimationInfoExists(name);
}

bool Play(vx::ui::ActionTimeline* timeline, const std::string& name, bool loop) {
  if (!CanPlay(timeline, name)) {
    // Only a named animation on an existing timeline is worth a warning; a null timeline or an
    // empty name fails silently.
    if (timeline != nullptr && !name.empty()) {
      MySingleton<MyDebug>::GetInstance()->Warn(eResultMissing, "LayoutTimeline::Play no animation %s",
                                                name.c_str());
    }
    return false;
  }
  if (name.empty()) {
    timeline->GotoFrameAndPlay(0, loop);
  } else {
    timeline->Play(name, loop);
  }
  return true;
}

void PlayOnce(vx::ui::ActionTimeline* timeline, const std::string& name) {
  // Drops a callback left by an earlier call, which would otherwise be told of the end of this
  // animation.
  if (timeline != nullptr) timeline->ClearLastFrameCallFunc();
  Play(timeline, name, false);
}

void PlayOnce(vx::ui::ActionTimeline* timeline, const std::string& name, vx::Node* owner,
              std::function<void()> done) {
  // Passed as a copy, not moved, because `done` is needed again below if Play refuses.
  if (timeline != nullptr) timeline->SetLastFrameCallFunc(done);
  if (!Play(timeline, name, false)) {
    // Without this, `done` would stay installed as well as being handed to Later, and a later
    // animation could run it a second time.
    if (timeline != nullptr) timeline->ClearLastFrameCallFunc();
    Later(owner, std::move(done));
  }
}

// When Play succeeds, `done` is dropped without being called: the callback already on the timeline
// has to do that work.
void PlayQueued(vx::ui::ActionTimeline* timeline, const std::string& name, vx::Node* owner,
                std::function<void()> done) {
  if (!Play(timeline, name, false)) Later(owner, std::move(done));
}

void SetFinishCallback(vx::ui::ActionTimeline* timeline, std::function<void()> callback) {
  if (timeline != nullptr) timeline->SetLastFrameCallFunc(std::move(callback));
}

void Pause(vx::ui::ActionTimeline* timeline) {
  if (timeline != nullptr) timeline->Pause();
}

}  // namespace LayoutTimeline
