// The frame clock on a clock of the test's own: frames stay on a fixed schedule however late
// each wake-up is, a loop that falls behind goes on from now, and a display that claims vertical
// sync without waiting hands the pacing back to the timer.
#include <gtest/gtest.h>

#include <chrono>

#include "Engine/platform/FrameClock.h"
#include "support/LogCapture.h"

namespace {

using Clock = vx::FrameClock::Clock;
using std::chrono::microseconds;

// Time moves only when the loop sleeps (oversleeping by `late`) or works (`Work`).
class FakeSource : public vx::FrameClock::Source {
 public:
  Clock::time_point Now() override { return now_; }
  void SleepUntil(Clock::time_point when) override {
    if (when > now_) now_ = when + late_;
    ++sleeps_;
  }
  void Work(Clock::duration d) { now_ += d; }
  void SetLate(Clock::duration late) { late_ = late; }
  double Seconds() const { return std::chrono::duration<double>(now_.time_since_epoch()).count(); }
  int Sleeps() const { return sleeps_; }

 private:
  Clock::time_point now_{std::chrono::seconds(1000)};
  Clock::duration late_{};
  int sleeps_ = 0;
};

TEST(FrameClockTest, LateWakeUpsDoNotAddUp) {
  for (const auto late : {microseconds(0), microseconds(900), microseconds(7000)}) {
    SCOPED_TRACE(late.count());
    FakeSource source;
    source.SetLate(late);
    const double start = source.Seconds();
    vx::FrameClock clock(60, &source);
    for (int frame = 0; frame < 6000; ++frame) {
      source.Work(microseconds(3000));  // the frame's own work
      clock.WaitNextFrame();
    }
    // 6,000 frames at 60 a second: 100 s, off by no more than the last wake-up's lateness.
    EXPECT_NEAR(source.Seconds() - start, 100.0, 0.0075);
  }
}

TEST(FrameClockTest, AFrameThatRanLongIsNotCaughtUpWith) {
  FakeSource source;
  vx::FrameClock clock(60, &source);
  clock.WaitNextFrame();
  source.Work(std::chrono::milliseconds(500));  // a hitch of thirty frames
  clock.WaitNextFrame();
  const int sleeps = source.Sleeps();
  const double before = source.Seconds();
  clock.WaitNextFrame();
  // The next frame waits its full period from the hitch instead of running at once.
  EXPECT_EQ(source.Sleeps(), sleeps + 1);
  EXPECT_NEAR(source.Seconds() - before, 1.0 / 60, 1e-6);
}

TEST(FrameClockTest, ADisplayThatDoesNotWaitHandsPacingToTheTimer) {
  struct Case {
    microseconds present;  // how long each present takes
    bool stillDisplay;
  };
  for (const Case c : {Case{microseconds(16667), true}, Case{microseconds(200), false}}) {
    SCOPED_TRACE(c.present.count());
    LogCapture log;
    FakeSource source;
    vx::FrameClock clock(60, &source);
    clock.FollowDisplay(true);
    for (int frame = 0; frame < 2 * vx::FrameClock::kWatchFrames; ++frame) {
      source.Work(c.present);
      clock.WaitNextFrame();
    }
    EXPECT_EQ(clock.FollowsDisplay(), c.stillDisplay);
    EXPECT_EQ(source.Sleeps() > 0, !c.stillDisplay) << "the timer paces only once the display is not trusted";
    EXPECT_EQ(log.Lines().size(), c.stillDisplay ? 0u : 1u);
  }
}

}  // namespace
