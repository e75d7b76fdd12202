// Scheduler: per-frame updates ordered by priority (lower first), repeating and one-shot
// timers keyed by (target, key), pausing per target, and the run-on-game-thread queue — the
// only structure of the engine that other threads may touch.
#pragma once

#include <climits>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace vx {

class Scheduler {
 public:
  static constexpr unsigned kRepeatForever = UINT_MAX - 1;
  using Callback = std::function<void(float)>;

  Scheduler() = default;
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // One update per target; scheduling again replaces the callback and priority.
  void ScheduleUpdate(const void* target, int priority, bool paused, Callback callback);
  void UnscheduleUpdate(const void* target);

  // Fires after `delay`, then every `interval` (0: every frame), `repeat` more times
  // (kRepeatForever: until unscheduled). Scheduling the same (target, key) again only
  // updates the interval, as a running timer keeps its phase.
  void Schedule(Callback callback, const void* target, float interval, unsigned repeat, float delay,
                bool paused, const std::string& key);
  void Unschedule(const std::string& key, const void* target);
  bool IsScheduled(const std::string& key, const void* target) const;
  void UnscheduleAllTimersForTarget(const void* target);
  void UnscheduleAllForTarget(const void* target);

  void PauseTarget(const void* target);
  void ResumeTarget(const void* target);
  bool IsTargetPaused(const void* target) const;

  // Thread-safe: runs `fn` on the game thread at the end of the next Update.
  void PerformFunctionInGameThread(std::function<void()> fn);
  size_t PendingGameThreadFunctions() const;

  void Update(float dt);

 private:
  struct UpdateEntry {
    const void* target;
    int priority;
    bool paused;
    bool removed;
    Callback callback;
  };
  struct Timer {
    const void* target;
    std::string key;
    Callback callback;
    float interval;
    unsigned repeat;
    float delay;
    bool paused;
    bool removed = false;
    bool delayDone = false;
    float elapsed = 0;
    unsigned timesFired = 0;
  };

  void RunTimer(Timer& timer, float dt);
  void Compact();

  std::vector<std::shared_ptr<UpdateEntry>> updates_;  // kept sorted by priority, stable
  std::vector<std::shared_ptr<Timer>> timers_;
  std::vector<const void*> pausedTargets_;
  int updating_ = 0;

  mutable std::mutex queueMutex_;
  std::vector<std::function<void()>> gameThreadQueue_;
};

}  // namespace vx
