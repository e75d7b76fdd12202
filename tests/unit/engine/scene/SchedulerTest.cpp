// Update priorities, timers, pausing and the game-thread queue.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "Engine/scene/Scheduler.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

TEST(Scheduler, UpdatesRunByPriorityThenArrival) {
  vx::Scheduler s;
  std::vector<std::string> calls;
  // The ints are used only for their addresses, which identify the targets; their values are never
  // read.
  int a = 0, b = 0, c = 0;
  s.ScheduleUpdate(&a, 5, false, [&](float) { calls.push_back("a5"); });
  s.ScheduleUpdate(&b, -1, false, [&](float) { calls.push_back("b-1"); });
  s.ScheduleUpdate(&c, 5, false, [&](float) { calls.push_back("c5"); });
  s.Update(kFrame);
  EXPECT_EQ(calls, (std::vector<std::string>{"b-1", "a5", "c5"}));
}

TEST(Scheduler, TimersFireOnTheirIntervalAndRepeatCount) {
  vx::Scheduler s;
  int target = 0;
  int repeating = 0, once = 0, bounded = 0;
  s.Schedule([&](float) { ++repeating; }, &target, 0.1f, vx::Scheduler::kRepeatForever, 0, false, "tick");
  s.Schedule([&](float) { ++once; }, &target, 0, 0, 0.5f, false, "once");
  // The repeat count is the number of runs after the first, so 2 gives three runs in all.
  s.Schedule([&](float) { ++bounded; }, &target, 0, 2, 0, false, "thrice");
  for (int i = 0; i < 60; ++i) s.Update(kFrame);
  // 60 frames make about one second, or ten intervals of 0.1 s. Rounding in the summed frame times
  // may move the last run by one.
  EXPECT_NEAR(repeating, 10, 1);
  EXPECT_EQ(once, 1);
  EXPECT_EQ(bounded, 3);
  EXPECT_TRUE(s.IsScheduled("tick", &target));
  // A timer that has used up its runs is removed, so its key is free again.
  EXPECT_FALSE(s.IsScheduled("once", &target));
}

// The first callback removes its own timer while it is running, and also one that is due in the
// same update. The second must not run even in that frame.
TEST(Scheduler, CallbackMayUnscheduleItselfAndOthers) {
  vx::Scheduler s;
  int t1 = 0, t2 = 0;
  int first = 0, second = 0;
  s.Schedule(
      [&](float) {
        ++first;
        s.UnscheduleAllForTarget(&t1);
        s.UnscheduleAllForTarget(&t2);
      },
      &t1, 0, vx::Scheduler::kRepeatForever, 0, false, "k");
  s.Schedule([&](float) { ++second; }, &t2, 0, vx::Scheduler::kRepeatForever, 0, false, "k");
  s.Update(kFrame);
  s.Update(kFrame);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0);
}

TEST(Scheduler, PausedTargetsWait) {
  vx::Scheduler s;
  int target = 0;
  int fired = 0;
  // The pause is remembered for a target that has nothing scheduled yet, and it holds the later
  // timer although that is scheduled with paused set to false.
  s.PauseTarget(&target);
  s.Schedule([&](float) { ++fired; }, &target, 0, vx::Scheduler::kRepeatForever, 0, false, "k");
  s.Update(kFrame);
  EXPECT_EQ(fired, 0);
  s.ResumeTarget(&target);
  s.Update(kFrame);
  EXPECT_EQ(fired, 1);
}

TEST(Scheduler, FunctionsFromOtherThreadsRunOnTheGameThreadUpdate) {
  vx::Scheduler s;
  std::atomic<int> ran{0};
  std::vector<std::thread> threads;
  for (int i = 0; i < 4; ++i)
    threads.emplace_back([&] {
      for (int j = 0; j < 100; ++j) s.PerformFunctionInGameThread([&] { ++ran; });
    });
  for (auto& t : threads) t.join();
  // All threads have finished, yet nothing has run: the calls are only queued until the next
  // Update, which runs all 400.
  EXPECT_EQ(ran, 0);
  s.Update(kFrame);
  EXPECT_EQ(ran, 400);
}

}  // namespace
