// FrameClock: paces a window's frame loop at a fixed rate of real time (headless runs step as
// fast as they can and need none). A loop that fell behind counts on from now instead of
// hurrying through frames to catch up.
#pragma once

#include <chrono>

namespace vx {

class FrameClock {
 public:
  explicit FrameClock(int framesPerSecond = 60);

  // Sleeps until the next frame is due.
  void WaitNextFrame();
  // Counts from now again (after a pause, such as time in the background).
  void Restart();
  // Sleeps for `milliseconds` (a loop in the background waits so instead of drawing).
  static void Sleep(int milliseconds);

 private:
  std::chrono::steady_clock::duration period_;
  std::chrono::steady_clock::time_point next_;
};

}  // namespace vx
