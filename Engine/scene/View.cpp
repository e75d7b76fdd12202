// View: resolution policy and touch conversion.
#include "Engine/scene/View.h"

#include <algorithm>

#include "Engine/base/Log.h"
#include "Engine/event/EventDispatcher.h"
#include "Engine/scene/Director.h"

namespace vx {

namespace {
View::Factory& FactorySlot() {
  // A function-local static is built on first use, so a factory can be installed even during
  // static initialisation.
  static View::Factory factory;
  return factory;
}
}  // namespace

View::View(std::string title, Size frameSize)
    : title_(std::move(title)), frameSize_(frameSize), designSize_(frameSize) {
  // Design and frame size start equal, so a non-empty frame begins with a scale of 1 and a
  // viewport covering all of it.
  UpdateScale();
}

void View::SetFactory(Factory factory) {
  FactorySlot() = std::move(factory);
}

std::unique_ptr<View> View::CreateWithTitle(const std::string& title) {
  if (FactorySlot()) return FactorySlot()(title);
  return std::make_unique<View>(title, Size(640, 1136));
}

void View::SetFrameSize(Size size) {
  frameSize_ = size;
  UpdateScale();
}

void View::SetDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
  // Such a size would lead to a division by zero in UpdateScale; the previous size and policy stay
  // in force.
  if (width <= 0 || height <= 0) {
    EngineLog(LogPriority::kWarn, "View::SetDesignResolutionSize ignores %gx%g", width, height);
    return;
  }
  designSize_ = Size(width, height);
  policy_ = policy;
  UpdateScale();
}

void View::UpdateScale() {
  if (designSize_.width <= 0 || designSize_.height <= 0) return;
  scaleX_ = frameSize_.width / designSize_.width;
  scaleY_ = frameSize_.height / designSize_.height;
  // The smaller scale fits the whole design area and leaves bars on the other axis. A 640x1136
  // design in an 800x1136 frame has scales 1.25 and 1, so it takes 1 and the viewport starts at x
  // = 80.
  if (policy_ == ResolutionPolicy::kShowAll) scaleX_ = scaleY_ = std::min(scaleX_, scaleY_);
  const float w = designSize_.width * scaleX_;
  const float h = designSize_.height * scaleY_;
  viewport_ = Rect((frameSize_.width - w) / 2, (frameSize_.height - h) / 2, w, h);
}

Vec2 View::FrameToView(float x, float y) const {
  // The viewport is centred, so its margin is the same above and below and origin.y also serves
  // when measuring from the bottom. In the 800x1136 example the frame point (400, 0) becomes (320,
  // 1136).
  const float fromBottom = frameSize_.height - y;
  return {(x - viewport_.origin.x) / scaleX_, (fromBottom - viewport_.origin.y) / scaleY_};
}

void View::HandleTouches(TouchPhase phase, const std::vector<RawTouch>& raw) {
  std::vector<Touch*> changed;
  std::vector<std::unique_ptr<Touch>> finished;
  for (const RawTouch& r : raw) {
    const Vec2 p = FrameToView(r.x, r.y);
    auto it = touches_.find(r.id);
    if (phase == TouchPhase::kBegan) {
      if (it != touches_.end()) continue;  // the platform repeated a began: ignore
      auto touch = std::make_unique<Touch>(r.id, p);
      changed.push_back(touch.get());
      touches_.emplace(r.id, std::move(touch));
      continue;
    }
    if (it == touches_.end()) continue;  // moved or ended for a finger never seen
    it->second->MoveTo(p);
    changed.push_back(it->second.get());
    if (phase == TouchPhase::kEnded || phase == TouchPhase::kCancelled) {
      // The changed list holds plain pointers, so ended touches move here to outlive the erase
      // until dispatch returns. Listeners already see ActiveTouchCount without them.
      finished.push_back(std::move(it->second));
      touches_.erase(it);
    }
  }
  Director::Get().GetEventDispatcher().DispatchTouchEvent(phase, changed);
}

}  // namespace vx
