// Actions: timed changes run on a node by the action manager. Interval actions map the
// elapsed fraction of their duration onto the target; instant actions act once.
#pragma once

#include <functional>
#include <vector>

#include "Engine/base/Ref.h"

namespace vx {

class Node;

class Action : public Ref {
 public:
  virtual void StartWithTarget(Node* target) { target_ = target; }
  virtual void Stop() { target_ = nullptr; }
  // Advances by dt seconds of frame time.
  virtual void Step(float dt) = 0;
  virtual bool IsDone() const = 0;
  // A fresh action that undoes this one (null when there is none).
  virtual Action* Reverse() const { return nullptr; }
  virtual float GetDuration() const { return 0; }
  // Sets the state at fraction t of the duration (0..1); Sequence drives its parts with it.
  virtual void Update(float t) { (void)t; }
  Node* GetTarget() const { return target_; }

 protected:
  Node* target_ = nullptr;
};

class ActionInterval : public Action {
 public:
  void StartWithTarget(Node* target) override;
  void Step(float dt) override;
  // Frame times are floats: a duration reached within a hair (sixty 1/60 s steps making
  // 0.99999 s) counts as reached, so whole-second actions end on their frame.
  bool IsDone() const override { return elapsed_ >= duration_ - kTimeEpsilon; }
  float GetDuration() const override { return duration_; }
  static constexpr float kTimeEpsilon = 1e-4f;
  // Frame time past the end, handed on by a sequence to its next part.
  float Overshoot() const { return elapsed_ > duration_ ? elapsed_ - duration_ : 0; }

 protected:
  explicit ActionInterval(float duration) : duration_(duration > 0 ? duration : 0) {}
  float duration_;
  float elapsed_ = 0;
};

class DelayTime : public ActionInterval {
 public:
  static DelayTime* Create(float duration);
  Action* Reverse() const override { return Create(duration_); }

 private:
  using ActionInterval::ActionInterval;
};

class FadeTo : public ActionInterval {
 public:
  static FadeTo* Create(float duration, uint8_t opacity);
  void StartWithTarget(Node* target) override;
  void Update(float t) override;

 protected:
  FadeTo(float duration, uint8_t to) : ActionInterval(duration), to_(to) {}
  uint8_t from_ = 0;
  uint8_t to_;
};

// Fades to fully opaque; its reverse is a FadeOut of the same duration.
class FadeIn : public FadeTo {
 public:
  static FadeIn* Create(float duration);
  Action* Reverse() const override;

 private:
  explicit FadeIn(float duration) : FadeTo(duration, 255) {}
};

class FadeOut : public FadeTo {
 public:
  static FadeOut* Create(float duration);
  Action* Reverse() const override;

 private:
  explicit FadeOut(float duration) : FadeTo(duration, 0) {}
};

// Runs its actions one after another; time left over by one part flows into the next.
class Sequence : public ActionInterval {
 public:
  static Sequence* Create(std::vector<Action*> actions);
  ~Sequence() override;
  void StartWithTarget(Node* target) override;
  void Step(float dt) override;
  bool IsDone() const override { return current_ >= actions_.size(); }
  void Stop() override;

 private:
  explicit Sequence(std::vector<Action*> actions, float duration);
  std::vector<Action*> actions_;
  size_t current_ = 0;
};

class CallFunc : public Action {
 public:
  static CallFunc* Create(std::function<void()> fn);
  void Step(float dt) override;
  bool IsDone() const override { return done_; }
  Action* Reverse() const override { return Create(fn_); }

 private:
  explicit CallFunc(std::function<void()> fn) : fn_(std::move(fn)) {}
  std::function<void()> fn_;
  bool done_ = false;
};

}  // namespace vx
