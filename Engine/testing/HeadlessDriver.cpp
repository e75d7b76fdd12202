// HeadlessDriver.
#include "Engine/testing/HeadlessDriver.h"

#include <cmath>

#include "Engine/scene/Director.h"
#include "Engine/scene/Node.h"

namespace vx {

HeadlessDriver::HeadlessDriver(Size frameSize) : frameSize_(frameSize) {
  // The lambda holds its own copy of the size and does not refer back to the driver.
  View::SetFactory(
      [size = frameSize](const std::string& title) { return std::make_unique<View>(title, size); });
}

HeadlessDriver::~HeadlessDriver() {
  // With the slot empty, CreateWithTitle builds its default view again.
  View::SetFactory(nullptr);
}

int HeadlessDriver::Step(int frames) {
  Director& director = Director::Get();
  int stepped = 0;
  // The end is tested before each frame, so the frame in which the director ends is still counted.
  for (; stepped < frames && !director.HasEnded(); ++stepped) director.MainLoop(kFrame);
  return stepped;
}

int HeadlessDriver::StepSeconds(float seconds) {
  // Rounds to the nearest frame, since truncation could lose one when the float division lands
  // just below a whole number. 0.5 s gives 30 frames; 0.008 s gives none.
  return Step(static_cast<int>(std::lround(seconds / kFrame)));
}

void HeadlessDriver::Send(TouchPhase phase, int id, Vec2 viewPoint) {
  View* view = Director::Get().GetView();
  // Until the director has a view, touches are dropped silently.
  if (view == nullptr) return;
  // Inverse of View::FrameToView.
  const Rect vp = view->GetViewport();
  // With a 640x1136 design shown in an 800x1136 frame, view point (320, 1136) becomes x = 320 + 80
  // = 400 and, after the flip below, y = 0.
  const float x = viewPoint.x * view->GetScaleX() + vp.origin.x;
  const float fromBottom = viewPoint.y * view->GetScaleY() + vp.origin.y;
  view->HandleTouches(phase, {RawTouch{id, x, view->GetFrameSize().height - fromBottom}});
}

void HeadlessDriver::TouchBegin(int id, Vec2 p) {
  Send(TouchPhase::kBegan, id, p);
}
void HeadlessDriver::TouchMove(int id, Vec2 p) {
  Send(TouchPhase::kMoved, id, p);
}
void HeadlessDriver::TouchEnd(int id, Vec2 p) {
  Send(TouchPhase::kEnded, id, p);
}
void HeadlessDriver::TouchCancel(int id, Vec2 p) {
  Send(TouchPhase::kCancelled, id, p);
}

void HeadlessDriver::Tap(Vec2 p, int id) {
  TouchBegin(id, p);
  // The frame in between lets per-frame code see the touch held down. No frame follows the
  // release, so a caller must step again for effects that need one.
  Step(1);
  TouchEnd(id, p);
}

void HeadlessDriver::TapNode(const Node& node, int id) {
  Tap(CentreOf(node), id);
}

Vec2 HeadlessDriver::CentreOf(const Node& node) {
  const Size size = node.GetContentSize();
  return node.ConvertToWorldSpace(Vec2(size.width / 2, size.height / 2));
}

}  // namespace vx
