// Picture: lookup once, then draw.
#include "Engine/ui/Picture.h"

#include "Engine/assets/SpriteFrameCache.h"
#include "Engine/render/Renderer.h"

namespace vx::ui {

// Resolves the name to a sprite frame on first need and keeps the answer, found or not, until Set
// receives a different name. Sizes and drawing both go through Frame, and Draw is DrawSpan over
// the full width.
void Picture::Set(const std::string& name) {
  if (name == name_) return;
  name_ = name;
  frame_.reset();
  looked_ = false;
}

SpriteFrame* Picture::Frame() const {
  if (!looked_ && !name_.empty()) {
    // Set whatever the lookup returns, so a missing picture is not searched for again.
    looked_ = true;
    frame_ = SpriteFrameCache::Get().FindPicture(name_);
  }
  return frame_.get();
}

Size Picture::OriginalSize() const {
  SpriteFrame* frame = Frame();
  if (!frame) return Size();
  const Size size = frame->GetOriginalSize();
  // A frame without a usable original size falls back to the size of its whole texture.
  return size.width > 0 && size.height > 0 ? size : frame->GetTexture()->GetContentSize();
}

void Picture::Draw(Renderer& renderer, const Rect& dest, const Affine& nodeToWindow, Color4B color) const {
  DrawSpan(renderer, 0, 1, dest, nodeToWindow, color);
}

void Picture::DrawSpan(Renderer& renderer, float from, float to, const Rect& dest, const Affine& nodeToWindow,
                       Color4B color) const {
  SpriteFrame* frame = Frame();
  if (!frame || color.a == 0 || dest.size.width <= 0 || dest.size.height <= 0 || to <= from) return;
  Rect r = frame->GetRect();
  // A frame rectangle without area stands for the whole texture.
  if (r.size.width <= 0 || r.size.height <= 0)
    r = Rect(0, 0, frame->GetTexture()->GetContentSize().width, frame->GetTexture()->GetContentSize().height);
  // A frame at x 100 and 40 wide, drawn from 0.25 to 0.75, reads 20 points starting at x 110.
  const Rect source(r.origin.x + r.size.width * from, r.origin.y, r.size.width * (to - from), r.size.height);
  renderer.DrawTexture(*frame->GetTexture(), source, dest, nodeToWindow, color);
}

}  // namespace vx::ui
