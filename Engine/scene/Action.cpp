// The basic actions.
#include "Engine/scene/Action.h"

#include <algorithm>
#include <cmath>

#include "Engine/scene/Node.h"

namespace vx {

namespace {
// Create hands out actions owned by the autorelease pool, so one that nobody retains (an action
// manager, a sequence) goes away when the pool drains.
template <typename T>
T* Autoreleased(T* action) {
  action->Autorelease();
  return action;
}
}  // namespace

void ActionInterval::StartWithTarget(Node* target) {
  Action::StartWithTarget(target);
  elapsed_ = 0;
}

void ActionInterval::Step(float dt) {
  elapsed_ += dt;
  // IsDone allows a small tolerance, so the last step passes exactly 1 and the target lands on its
  // end value. A zero duration also gives 1, which avoids dividing by zero.
  const float t = IsDone() || duration_ <= 0 ? 1.0f : std::clamp(elapsed_ / duration_, 0.0f, 1.0f);
  Update(t);
}

DelayTime* DelayTime::Create(float duration) {
  return Autoreleased(new DelayTime(duration));
}

FadeTo* FadeTo::Create(float duration, uint8_t opacity) {
  return Autoreleased(new FadeTo(duration, opacity));
}

void FadeTo::StartWithTarget(Node* target) {
  ActionInterval::StartWithTarget(target);
  // The start value is read here and not in Create, so a fade later in a sequence begins from
  // whatever opacity the earlier parts left.
  from_ = target ? target->GetOpacity() : 0;
}

void FadeTo::Update(float t) {
  if (!target_) return;
  // Fading from 255 to 0 at t = 0.5 gives 127.5, which rounds to 128.
  const float value = from_ + (static_cast<float>(to_) - from_) * t;
  target_->SetOpacity(static_cast<uint8_t>(std::lround(std::clamp(value, 0.0f, 255.0f))));
}

FadeIn* FadeIn::Create(float duration) {
  return Autoreleased(new FadeIn(duration));
}
Action* FadeIn::Reverse() const {
  return FadeOut::Create(duration_);
}

FadeOut* FadeOut::Create(float duration) {
  return Autoreleased(new FadeOut(duration));
}
Action* FadeOut::Reverse() const {
  return FadeIn::Create(duration_);
}

Sequence* Sequence::Create(std::vector<Action*> actions) {
  // Nulls go first, because the duration sum and the constructor dereference each entry.
  std::erase(actions, nullptr);
  float duration = 0;
  for (Action* a : actions) duration += a->GetDuration();
  return Autoreleased(new Sequence(std::move(actions), duration));
}

Sequence::Sequence(std::vector<Action*> actions, float duration)
    : ActionInterval(duration), actions_(std::move(actions)) {
  // These references keep the parts alive past the pool's drain; the destructor gives them back.
  for (Action* a : actions_) a->Retain();
}

Sequence::~Sequence() {
  for (Action* a : actions_) a->Release();
}

// Only the first part starts now. Step starts each later one when its turn comes.
void Sequence::StartWithTarget(Node* target) {
  ActionInterval::StartWithTarget(target);
  current_ = 0;
  if (!actions_.empty()) actions_[0]->StartWithTarget(target);
}

void Sequence::Step(float dt) {
  // Each part gets the frame's time; an interval part that finishes mid-frame hands its
  // surplus to the next part, so a 1 s + 1 s sequence ends at 2 s of frame time.
  float budget = dt;
  while (current_ < actions_.size()) {
    Action* part = actions_[current_];
    part->Step(budget);
    if (!part->IsDone()) return;
    auto* interval = dynamic_cast<ActionInterval*>(part);
    budget = interval ? interval->Overshoot() : 0;
    part->Stop();
    ++current_;
    if (current_ < actions_.size()) actions_[current_]->StartWithTarget(target_);
    if (target_ == nullptr) return;  // a call part stopped us
  }
}

void Sequence::Stop() {
  // Parts before current_ were already stopped by Step and later ones have not started, so only
  // the current part needs stopping.
  if (current_ < actions_.size()) actions_[current_]->Stop();
  ActionInterval::Stop();
}

CallFunc* CallFunc::Create(std::function<void()> fn) {
  return Autoreleased(new CallFunc(std::move(fn)));
}

void CallFunc::Step(float dt) {
  (void)dt;
  if (done_) return;
  // Set before the call, so a nested Step from inside the callback cannot run it twice.
  done_ = true;
  if (fn_) fn_();
}

}  // namespace vx
