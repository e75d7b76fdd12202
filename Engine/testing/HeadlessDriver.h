// HeadlessDriver: runs the director with no window for tests, benchmarks and the headless
// game — frames of a fixed 1/60 s and touches injected by view coordinates, through the same
// view and dispatcher as the real loop.
#pragma once

#include <cstdint>

#include "Engine/base/Types.h"
#include "Engine/scene/View.h"

namespace vx {

class Node;

class HeadlessDriver {
 public:
  static constexpr float kFrame = 1.0f / 60.0f;

  // Installs a view factory that gives views of `frameSize` pixels, so the game's launch code
  // creates its view as it would on a device of that size.
  explicit HeadlessDriver(Size frameSize = {640, 1136});
  ~HeadlessDriver();
  HeadlessDriver(const HeadlessDriver&) = delete;
  HeadlessDriver& operator=(const HeadlessDriver&) = delete;

  // Steps `frames` frames; stops early once the director has ended. Returns frames stepped.
  int Step(int frames = 1);
  // Steps until the given seconds of game time have passed.
  int StepSeconds(float seconds);

  // Touches by view points (origin bottom-left), converted to frame pixels and fed to the view.
  void TouchBegin(int id, Vec2 viewPoint);
  void TouchMove(int id, Vec2 viewPoint);
  void TouchEnd(int id, Vec2 viewPoint);
  void TouchCancel(int id, Vec2 viewPoint);
  // Press and release at one point, stepping one frame in between.
  void Tap(Vec2 viewPoint, int id = 0);
  // Tap at the centre of a node's content, wherever its parents put it on the screen.
  void TapNode(const Node& node, int id = 0);
  // That centre in view points.
  static Vec2 CentreOf(const Node& node);

 private:
  void Send(TouchPhase phase, int id, Vec2 viewPoint);
  Size frameSize_;
};

}  // namespace vx
