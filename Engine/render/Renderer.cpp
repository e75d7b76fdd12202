// Renderer: the clip stack shared by every backend, bounds of transformed rectangles, PNG out.
#include "Engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

#include "Engine/base/Log.h"

namespace vx {

// Each entry of the clip stack is stored already intersected with the one below it, so the top
// entry alone is the clip in force. PopClip therefore only has to re-apply the entry that becomes
// the top. Every change reaches the backend through ApplyClip, with null once the stack is empty.
// WindowBounds, ScaleOf and Tint are plain conversions that touch no state.
void Renderer::PushClip(const Rect& windowRect) {
  Rect r = windowRect;
  if (!clips_.empty()) {
    const Rect& top = clips_.back();
    const float x0 = std::max(r.origin.x, top.origin.x);
    const float y0 = std::max(r.origin.y, top.origin.y);
    const float x1 = std::min(r.origin.x + r.size.width, top.origin.x + top.size.width);
    const float y1 = std::min(r.origin.y + r.size.height, top.origin.y + top.size.height);
    // Rectangles that do not meet give zero size, not a negative one: edges x0 = 120 and x1 = 100
    // become width 0.
    r = Rect(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
  }
  clips_.push_back(r);
  // The pointer goes into the vector, so a backend may use it only during the call; a later push
  // can move the entries.
  ApplyClip(&clips_.back());
}

void Renderer::PopClip() {
  if (clips_.empty()) {
    EngineLog(LogPriority::kWarn, "Renderer::PopClip without a clip");
    return;
  }
  clips_.pop_back();
  ApplyClip(clips_.empty() ? nullptr : &clips_.back());
}

bool Renderer::GetClip(Rect& out) const {
  if (clips_.empty()) return false;
  out = clips_.back();
  return true;
}

void Renderer::ResetClip() {
  clips_.clear();
  ApplyClip(nullptr);
}

bool Renderer::SavePng(const std::string& path) {
  const Image pixels = ReadPixels();
  if (pixels.Empty()) {
    EngineLog(LogPriority::kError, "Renderer::SavePng nothing to write to %s", path.c_str());
    return false;
  }
  return pixels.SavePng(path);
}

Rect Renderer::WindowBounds(const Rect& nodeRect, const Affine& t) {
  const float x0 = nodeRect.origin.x, y0 = nodeRect.origin.y;
  const float x1 = x0 + nodeRect.size.width, y1 = y0 + nodeRect.size.height;
  // All four corners are needed because a rotation can make any of them the extreme: a 10x20
  // rectangle turned by 90 degrees gets a 20x10 box.
  const Vec2 corners[4] = {t.Apply({x0, y0}), t.Apply({x1, y0}), t.Apply({x0, y1}), t.Apply({x1, y1})};
  float minX = corners[0].x, maxX = minX, minY = corners[0].y, maxY = minY;
  for (const Vec2& c : corners) {
    minX = std::min(minX, c.x);
    maxX = std::max(maxX, c.x);
    minY = std::min(minY, c.y);
    maxY = std::max(maxY, c.y);
  }
  return Rect(minX, minY, maxX - minX, maxY - minY);
}

float Renderer::ScaleOf(const Affine& t) {
  // The determinant is negative when the transform flips y, hence fabs: a = 2, d = -2, b = c = 0
  // gives sqrt(4) = 2.
  return std::sqrt(std::fabs(t.a * t.d - t.b * t.c));
}

Color4B Renderer::Tint(Color3B color, float opacity) {
  // The cast truncates, so adding 0.5 rounds: opacity 0.5 gives 128, and 1 gives 255.5, stored as
  // 255.
  const float a = std::clamp(opacity, 0.0f, 1.0f) * 255.0f + 0.5f;
  return {color.r, color.g, color.b, static_cast<uint8_t>(a)};
}

}  // namespace vx
