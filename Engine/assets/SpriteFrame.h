// SpriteFrame: a named rectangle of a texture — one picture of a sheet, or a whole single
// picture. Rectangles are in texture pixels with the origin at the top-left.
#pragma once

#include "Engine/assets/Texture.h"
#include "Engine/base/Ref.h"
#include "Engine/base/Types.h"

namespace vx {

class SpriteFrame : public Ref {
 public:
  // Autoreleased; null without a texture. An empty rect means the whole texture.
  static SpriteFrame* Create(Texture* texture, Rect rect = {});

  Texture* GetTexture() const { return texture_.get(); }
  Rect GetRect() const { return rect_; }
  Size GetOriginalSize() const { return rect_.size; }

 private:
  SpriteFrame() = default;
  RefPtr<Texture> texture_;
  Rect rect_;
};

}  // namespace vx
