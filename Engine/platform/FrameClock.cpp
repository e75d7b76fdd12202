// FrameClock: the steady clock, so a change of the wall clock does not stall or rush the loop.
#include "Engine/platform/FrameClock.h"

#include <algorithm>
#include <thread>

namespace vx {

FrameClock::FrameClock(int framesPerSecond)
    : period_(std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::seconds(1)) /
              std::max(1, framesPerSecond)),
      next_(std::chrono::steady_clock::now()) {}

void FrameClock::WaitNextFrame() {
  next_ += period_;
  const auto now = std::chrono::steady_clock::now();
  if (now < next_) {
    std::this_thread::sleep_until(next_);
  } else {
    next_ = now;
  }
}

void FrameClock::Restart() {
  next_ = std::chrono::steady_clock::now();
}

void FrameClock::Sleep(int milliseconds) {
  std::this_thread::sleep_for(std::chrono::milliseconds(std::max(0, milliseconds)));
}

}  // namespace vx
