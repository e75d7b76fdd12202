// View: the drawing surface as the director sees it — frame size in device pixels, the
// design resolution with its fit policy, the visible area in view points, and the entry for
// raw touches from the platform (frame pixels, origin top-left) which it converts to view
// points (origin bottom-left) and hands to the event dispatcher.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Engine/base/Types.h"
#include "Engine/event/Event.h"

namespace vx {

enum class ResolutionPolicy { kShowAll, kExactFit };

struct RawTouch {
  int id;
  float x;  // frame pixels from the left
  float y;  // frame pixels from the top
};

class View {
 public:
  using Factory = std::function<std::unique_ptr<View>(const std::string& title)>;

  explicit View(std::string title, Size frameSize);
  virtual ~View() = default;

  // How the launch code builds its view when the director has none; platforms install theirs.
  static void SetFactory(Factory factory);
  static std::unique_ptr<View> CreateWithTitle(const std::string& title);

  const std::string& GetTitle() const { return title_; }
  Size GetFrameSize() const { return frameSize_; }
  void SetFrameSize(Size size);
  void SetDesignResolutionSize(float width, float height, ResolutionPolicy policy);
  Size GetDesignResolutionSize() const { return designSize_; }
  // Area of the frame the design area is drawn into, in frame pixels (origin top-left).
  Rect GetViewport() const { return viewport_; }
  float GetScaleX() const { return scaleX_; }
  float GetScaleY() const { return scaleY_; }
  Size GetVisibleSize() const { return designSize_; }
  Vec2 GetVisibleOrigin() const { return {}; }

  // Converts a frame point to view points.
  Vec2 FrameToView(float x, float y) const;

  // Raw touches from the platform, converted and dispatched.
  void HandleTouches(TouchPhase phase, const std::vector<RawTouch>& touches);
  size_t ActiveTouchCount() const { return touches_.size(); }

  virtual bool IsOpen() const { return true; }
  // Platforms with a window hook these; headless views do nothing.
  virtual void PollEvents() {}
  virtual void Present() {}

 private:
  void UpdateScale();

  std::string title_;
  Size frameSize_;
  Size designSize_;
  ResolutionPolicy policy_ = ResolutionPolicy::kShowAll;
  float scaleX_ = 1, scaleY_ = 1;
  Rect viewport_;
  std::map<int, std::unique_ptr<Touch>> touches_;
};

}  // namespace vx
