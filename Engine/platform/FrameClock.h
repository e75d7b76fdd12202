// FrameClock: paces a window's frame loop at a fixed rate of real time (headless runs step as
// fast as they can and need none). Frame n is due at start + n periods, counted exactly, so
// late wake-ups do not add up over a long run; a loop that fell a whole period behind counts
// on from now instead of hurrying through frames to catch up.
//
// When the renderer presents on the display's vertical sync, the present already waits for
// the display and the clock only watches: if presents turn out not to wait (a driver that
// claims vsync but does not block), it paces with the timer from then on.
#pragma once

#include <chrono>
#include <cstdint>

namespace vx {

class FrameClock {
 public:
  using Clock = std::chrono::steady_clock;

  // Where the time comes from: the steady clock, or a test's own.
  class Source {
   public:
    virtual ~Source() = default;
    virtual Clock::time_point Now() = 0;
    virtual void SleepUntil(Clock::time_point when) = 0;
  };

  // `source` (not owned) null: the steady clock and the thread's sleep.
  explicit FrameClock(int framesPerSecond = 60, Source* source = nullptr);

  // Whether the renderer's present waits for the display (Renderer::PresentsOnVsync).
  void FollowDisplay(bool vsync);
  // True while frames are left to the display's vertical sync.
  bool FollowsDisplay() const { return followDisplay_; }
  // Waits until the next frame is due (returns at once while the display paces frames).
  void WaitNextFrame();
  // Counts from now again (after a pause, such as time in the background).
  void Restart();
  // Sleeps for `milliseconds` (a loop in the background waits so instead of drawing).
  static void Sleep(int milliseconds);

  // Frames a display-paced loop is watched over before it is trusted, and the share of a
  // period they must take on average.
  static constexpr int kWatchFrames = 30;
  static constexpr double kMinDisplayShare = 0.75;

 private:
  Clock::time_point Due(int64_t frame) const;
  void WatchDisplay(Clock::time_point now);

  Source* source_;
  int framesPerSecond_;
  Clock::time_point start_;
  int64_t frame_ = 0;
  bool followDisplay_ = false;
  int watched_ = 0;
  Clock::time_point watchStart_;
};

}  // namespace vx
