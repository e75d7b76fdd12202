// Layout.
#include "Engine/ui/Layout.h"

#include <cmath>

#include "Engine/render/Renderer.h"

namespace vx::ui {

// Paints an optional colour and then an optional picture over the layout's whole area, and offers
// the same area as the clipping rectangle when clipping is on.
Layout* Layout::Create() {
  return CreateNode<Layout>();
}

void Layout::CopySpecialProperties(const Widget* model) {
  const auto* layout = static_cast<const Layout*>(model);
  clipping_ = layout->clipping_;
  hasBackgroundColor_ = layout->hasBackgroundColor_;
  backgroundColor_ = layout->backgroundColor_;
  backgroundImage_.Set(layout->backgroundImage_.Name());
}

void Layout::Draw(Renderer& renderer, const Affine& nodeToWindow, float opacity) {
  const Size size = GetContentSize();
  const Rect area(0, 0, size.width, size.height);
  if (hasBackgroundColor_ && backgroundColor_.a > 0) {
    Color4B c = backgroundColor_;
    // Opacity scales the colour's own alpha: 128 at opacity 0.5 becomes 64. It must lie from 0 to
    // 1 for the product to fit a byte.
    c.a = static_cast<uint8_t>(std::lround(static_cast<float>(c.a) * opacity));
    renderer.DrawSolidRect(area, nodeToWindow, c);
  }
  if (!backgroundImage_.Empty())
    backgroundImage_.Draw(renderer, area, nodeToWindow, Renderer::Tint(GetColor(), opacity));
}

// On false, nodeRect is left unwritten, so the caller must check the answer first.
bool Layout::GetClippingRect(Rect& nodeRect) const {
  if (!clipping_) return false;
  const Size size = GetContentSize();
  nodeRect = Rect(0, 0, size.width, size.height);
  return true;
}

}  // namespace vx::ui
