// TransitionFade.
#include "Engine/scene/TransitionFade.h"

#include <algorithm>
#include <cmath>

#include "Engine/scene/Director.h"
#include "Engine/scene/Scheduler.h"

namespace vx {

TransitionFade* TransitionFade::Create(float duration, Scene* inScene, Color3B color) {
  if (inScene == nullptr) return nullptr;
  auto* t = new TransitionFade(duration, inScene, color);
  t->Init();
  t->Autorelease();
  return t;
}

TransitionFade::TransitionFade(float duration, Scene* inScene, Color3B color)
    : duration_(std::max(duration, 0.0f)), in_(inScene), color_(color) {
  in_->Retain();
}

TransitionFade::~TransitionFade() {
  // The scheduled callback captures this, so it must be gone before the object is.
  Sched().UnscheduleUpdate(this);
  if (out_) out_->Release();
  in_->Release();
}

void TransitionFade::SetOutScene(Scene* outScene) {
  // Retaining before releasing keeps the scene alive when the same one is set again.
  if (outScene) outScene->Retain();
  if (out_) out_->Release();
  out_ = outScene;
}

void TransitionFade::OnEnter() {
  Scene::OnEnter();
  // Our own update, ahead of everything so the midpoint falls on an exact frame.
  Sched().ScheduleUpdate(this, INT32_MIN + 1, false, [this](float dt) { Tick(dt); });
  if (out_ == nullptr) {  // nothing to fade from: the new scene enters at once
    swapped_ = true;
    // Starting at half time skips the fade-out: the overlay begins at full opacity and only
    // clears.
    elapsed_ = duration_ / 2;
    in_->OnEnter();
  }
}

void TransitionFade::Tick(float dt) {
  if (finished_) return;
  elapsed_ += dt;
  // One long frame may pass both the midpoint and the end. The swap is tested first, so the new
  // scene has entered before the transition finishes.
  if (!swapped_ && elapsed_ >= duration_ / 2) {
    swapped_ = true;
    if (out_) {
      out_->OnExitTransitionDidStart();
      out_->OnExit();
      out_->Cleanup();
      out_->Release();
      // Cleared so that the destructor does not release the old scene a second time.
      out_ = nullptr;
    }
    in_->OnEnter();
  }
  if (elapsed_ >= duration_) {
    finished_ = true;
    // While the scheduler is updating this only marks the entry as removed, so the callback now
    // running stays valid. No member may be touched after FinishTransition.
    Sched().UnscheduleUpdate(this);
    Director::Get().FinishTransition(in_);  // may release this transition
  }
}

Node* TransitionFade::GetShownScene() const {
  return swapped_ ? static_cast<Node*>(in_) : out_;
}

uint8_t TransitionFade::GetOverlayOpacity() const {
  if (duration_ <= 0) return 0;
  const float half = duration_ / 2;
  // Rises from 0 to 1 before the swap and falls back after it. With a duration of 1, elapsed times
  // of 0.25 and 0.75 both give 0.5, which rounds to 128; the clamp holds an overshoot at 0.
  const float t = swapped_ ? 1.0f - (elapsed_ - half) / half : elapsed_ / half;
  return static_cast<uint8_t>(std::lround(std::clamp(t, 0.0f, 1.0f) * 255));
}

}  // namespace vx
