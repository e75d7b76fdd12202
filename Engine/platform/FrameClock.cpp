// FrameClock: the steady clock, so a change of the wall clock does not stall or rush the loop.
#include "Engine/platform/FrameClock.h"

#include <algorithm>
#include <thread>

#include "Engine/base/Log.h"

namespace vx {

namespace {

class SteadySource : public FrameClock::Source {
 public:
  FrameClock::Clock::time_point Now() override { return FrameClock::Clock::now(); }
  void SleepUntil(FrameClock::Clock::time_point when) override { std::this_thread::sleep_until(when); }
};

FrameClock::Source& Steady() {
  static SteadySource source;
  return source;
}

}  // namespace

FrameClock::FrameClock(int framesPerSecond, Source* source)
    : source_(source != nullptr ? source : &Steady()),
      framesPerSecond_(std::max(1, framesPerSecond)),
      start_(source_->Now()) {}

FrameClock::Clock::time_point FrameClock::Due(int64_t frame) const {
  // Whole nanoseconds from the start, rounded once: no rounding error accumulates per frame.
  return start_ + std::chrono::duration_cast<Clock::duration>(
                      std::chrono::nanoseconds(frame * int64_t{1000000000} / framesPerSecond_));
}

void FrameClock::FollowDisplay(bool vsync) {
  followDisplay_ = vsync;
  watched_ = 0;
  Restart();
}

void FrameClock::WatchDisplay(Clock::time_point now) {
  if (watched_ == 0) watchStart_ = now;
  if (++watched_ <= kWatchFrames) return;
  const auto took = std::chrono::duration<double>(now - watchStart_).count();
  const double expected = static_cast<double>(kWatchFrames) / framesPerSecond_;
  if (took < expected * kMinDisplayShare) {
    EngineLog(LogPriority::kInfo,
              "FrameClock: the display does not wait for presents; frames follow the timer");
    followDisplay_ = false;
    Restart();
  }
  watched_ = 0;
}

void FrameClock::WaitNextFrame() {
  const Clock::time_point now = source_->Now();
  if (followDisplay_) {
    WatchDisplay(now);
    return;
  }
  ++frame_;
  const Clock::time_point due = Due(frame_);
  if (now < due) {
    source_->SleepUntil(due);
  } else if (now - due >= Due(1) - start_) {
    Restart();  // a whole frame behind: go on from now, do not rush
  }
}

void FrameClock::Restart() {
  start_ = source_->Now();
  frame_ = 0;
}

void FrameClock::Sleep(int milliseconds) {
  std::this_thread::sleep_for(std::chrono::milliseconds(std::max(0, milliseconds)));
}

}  // namespace vx
