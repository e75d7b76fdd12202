// Scheduler: updates, timers, pausing and the game-thread queue.
#include "Engine/scene/Scheduler.h"

#include <algorithm>

namespace vx {

void Scheduler::ScheduleUpdate(const void* target, int priority, bool paused, Callback callback) {
  for (auto& e : updates_) {
    if (e->target == target && !e->removed) e->removed = true;
  }
  auto entry = std::make_shared<UpdateEntry>(
      UpdateEntry{target, priority, paused || IsTargetPaused(target), false, std::move(callback)});
  // Insert after every entry of lower or equal priority: equal priorities keep arrival order.
  auto pos = std::upper_bound(updates_.begin(), updates_.end(), priority,
                              [](int p, const std::shared_ptr<UpdateEntry>& e) { return p < e->priority; });
  updates_.insert(pos, std::move(entry));
}

void Scheduler::UnscheduleUpdate(const void* target) {
  for (auto& e : updates_)
    if (e->target == target) e->removed = true;
  Compact();
}

void Scheduler::Schedule(Callback callback, const void* target, float interval, unsigned repeat, float delay,
                         bool paused, const std::string& key) {
  for (auto& t : timers_) {
    if (!t->removed && t->target == target && t->key == key) {
      t->interval = interval;
      return;
    }
  }
  auto timer = std::make_shared<Timer>();
  timer->target = target;
  timer->key = key;
  timer->callback = std::move(callback);
  timer->interval = interval;
  timer->repeat = repeat;
  timer->delay = delay;
  timer->paused = paused || IsTargetPaused(target);
  timer->delayDone = delay <= 0;
  timers_.push_back(std::move(timer));
}

void Scheduler::Unschedule(const std::string& key, const void* target) {
  for (auto& t : timers_)
    if (t->target == target && t->key == key) t->removed = true;
  Compact();
}

bool Scheduler::IsScheduled(const std::string& key, const void* target) const {
  return std::any_of(timers_.begin(), timers_.end(),
                     [&](const auto& t) { return !t->removed && t->target == target && t->key == key; });
}

void Scheduler::UnscheduleAllTimersForTarget(const void* target) {
  for (auto& t : timers_)
    if (t->target == target) t->removed = true;
  Compact();
}

void Scheduler::UnscheduleAllForTarget(const void* target) {
  UnscheduleAllTimersForTarget(target);
  UnscheduleUpdate(target);
  std::erase(pausedTargets_, target);
}

void Scheduler::PauseTarget(const void* target) {
  if (!IsTargetPaused(target)) pausedTargets_.push_back(target);
  for (auto& e : updates_)
    if (e->target == target) e->paused = true;
  for (auto& t : timers_)
    if (t->target == target) t->paused = true;
}

void Scheduler::ResumeTarget(const void* target) {
  std::erase(pausedTargets_, target);
  for (auto& e : updates_)
    if (e->target == target) e->paused = false;
  for (auto& t : timers_)
    if (t->target == target) t->paused = false;
}

bool Scheduler::IsTargetPaused(const void* target) const {
  return std::find(pausedTargets_.begin(), pausedTargets_.end(), target) != pausedTargets_.end();
}

void Scheduler::PerformFunctionInGameThread(std::function<void()> fn) {
  std::lock_guard<std::mutex> lock(queueMutex_);
  gameThreadQueue_.push_back(std::move(fn));
}

size_t Scheduler::PendingGameThreadFunctions() const {
  std::lock_guard<std::mutex> lock(queueMutex_);
  return gameThreadQueue_.size();
}

namespace {
// Sixty 1/60 s float steps add up to a hair under one second; such a sum counts as reached so
// that a one-second timer fires on frame 60, not 61.
constexpr float kTimeEpsilon = 1e-4f;
}  // namespace

void Scheduler::RunTimer(Timer& timer, float dt) {
  timer.elapsed += dt;
  auto fire = [&](float step) {
    ++timer.timesFired;
    // Last firing of a bounded timer: drop it first so the callback may schedule the same key.
    if (timer.repeat != kRepeatForever && timer.timesFired > timer.repeat) timer.removed = true;
    Callback callback = timer.callback;  // the callback may unschedule itself
    callback(step);
  };
  if (!timer.delayDone) {
    if (timer.elapsed + kTimeEpsilon < timer.delay) return;
    timer.elapsed -= timer.delay;
    timer.delayDone = true;
    fire(timer.delay);
    return;
  }
  if (timer.interval <= 0) {
    const float step = timer.elapsed;
    timer.elapsed = 0;
    fire(step);
    return;
  }
  // Catch up at most a few intervals after a long frame; the rest of the time is dropped.
  for (int i = 0; i < 4 && timer.elapsed + kTimeEpsilon >= timer.interval && !timer.removed && !timer.paused;
       ++i) {
    timer.elapsed -= timer.interval;
    fire(timer.interval);
  }
  if (timer.elapsed >= timer.interval) timer.elapsed = 0;
}

void Scheduler::Update(float dt) {
  ++updating_;
  // Snapshots keep entries alive while callbacks add or remove others; entries added during
  // this pass start next frame.
  const auto updates = updates_;
  for (const auto& e : updates)
    if (!e->removed && !e->paused) e->callback(dt);
  const auto timers = timers_;
  for (const auto& t : timers)
    if (!t->removed && !t->paused) RunTimer(*t, dt);
  --updating_;
  Compact();

  std::vector<std::function<void()>> queue;
  {
    std::lock_guard<std::mutex> lock(queueMutex_);
    queue.swap(gameThreadQueue_);
  }
  for (auto& fn : queue) fn();
}

void Scheduler::Compact() {
  if (updating_ > 0) return;
  std::erase_if(updates_, [](const auto& e) { return e->removed; });
  std::erase_if(timers_, [](const auto& t) { return t->removed; });
}

}  // namespace vx
