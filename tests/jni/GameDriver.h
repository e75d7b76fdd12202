// GameDriver: the game in libvantorix.so as a Java host drives it — every start, frame and
// touch goes through the Java class GameNative and its native methods, in a writable folder
// of its own.
#pragma once

#include <string>

#include "Engine/base/Types.h"

namespace jnitest {

class GameDriver {
 public:
  static constexpr float kFrame = 1.0f / 60.0f;
  static constexpr int kWidth = 720;
  static constexpr int kHeight = 1280;

  GameDriver();
  ~GameDriver();
  GameDriver(const GameDriver&) = delete;
  GameDriver& operator=(const GameDriver&) = delete;

  bool Start(int width = kWidth, int height = kHeight);
  void Frames(int count = 1);
  void Seconds(float seconds);
  // Frames until the scene manager is in `scene`; false when it does not get there in time.
  bool StepUntilScene(int scene, float limitSeconds = 30.0f);
  // A press and release, one frame apart, at a point of the surface (pixels, origin top-left).
  void Tap(vx::Vec2 pixel);
  // The surface pixel under a point of the game's view (origin bottom-left).
  static vx::Vec2 PixelOf(vx::Vec2 viewPoint);
  void Pause();
  void Resume();
  void Stop();

 private:
  void Touch(const char* method, vx::Vec2 pixel);
  std::string dataDir_;
  bool running_ = false;
};

}  // namespace jnitest
