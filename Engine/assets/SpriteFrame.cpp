// SpriteFrame.
#include "Engine/assets/SpriteFrame.h"

namespace vx {

// Builds a frame that holds a reference to its texture; a rect whose width or height is zero or
// negative gives way to the texture's full size.
SpriteFrame* SpriteFrame::Create(Texture* texture, Rect rect) {
  if (texture == nullptr) return nullptr;
  auto* frame = new SpriteFrame();
  frame->texture_ = texture;
  frame->rect_ = (rect.size.width <= 0 || rect.size.height <= 0)
                     ? Rect(0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height()))
                     : rect;
  frame->Autorelease();
  return frame;
}

}  // namespace vx
