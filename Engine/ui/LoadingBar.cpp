// LoadingBar.
#include "Engine/ui/LoadingBar.h"

#include <algorithm>
#include <cmath>

#include "Engine/render/Renderer.h"

namespace vx::ui {

// Turns a percentage into a filled rectangle and draws the matching part of the picture into it.
// The setters only store values and Draw works out the rectangle anew, so a changed size,
// percentage or direction shows at the next draw.
LoadingBar* LoadingBar::Create() {
  return CreateNode<LoadingBar>();
}

LoadingBar* LoadingBar::Create(const std::string& picture, float percent) {
  LoadingBar* bar = Create();
  bar->LoadTexture(picture);
  bar->SetPercent(percent);
  return bar;
}

void LoadingBar::SetPercent(float percent) {
  // NaN is tested first because its comparisons are all false, so clamp would let it through.
  percent_ = std::isnan(percent) ? 0 : std::clamp(percent, 0.0f, 100.0f);
}

Rect LoadingBar::GetFilledRect() const {
  const Size size = GetContentSize();
  const float width = size.width * percent_ / 100.0f;
  // Filling from the right, a bar 200 wide at 25 percent gets width 50 and x = 150.
  const float x = direction_ == Direction::kLeft ? 0 : size.width - width;
  return Rect(x, 0, width, size.height);
}

void LoadingBar::Draw(Renderer& renderer, const Affine& nodeToWindow, float opacity) {
  const Rect filled = GetFilledRect();
  const float width = GetContentSize().width;
  // Guards the divisions below, which turn points into fractions; 150 to 200 of 200 becomes 0.75
  // to 1.
  if (width <= 0) return;
  const float from = filled.origin.x / width;
  const float to = (filled.origin.x + filled.size.width) / width;
  picture_.DrawSpan(renderer, from, to, filled, nodeToWindow, Renderer::Tint(GetColor(), opacity));
}

void LoadingBar::CopySpecialProperties(const Widget* model) {
  const auto* bar = static_cast<const LoadingBar*>(model);
  picture_.Set(bar->picture_.Name());
  percent_ = bar->percent_;
  direction_ = bar->direction_;
}

}  // namespace vx::ui
