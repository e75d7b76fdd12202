// Sprite.
#include "Engine/scene/Sprite.h"

#include <algorithm>
#include <cmath>

#include "Engine/assets/SpriteFrameCache.h"
#include "Engine/render/Renderer.h"

namespace vx {

namespace {
// A bar far longer than its tile would otherwise issue an unbounded number of quads.
constexpr int kMaxTiles = 4096;
}  // namespace

Sprite::Sprite() {
  SetIgnoreAnchorPointForPosition(false);
  SetAnchorPoint({0.5f, 0.5f});
}

Sprite* Sprite::Create() {
  return CreateNode<Sprite>();
}

Sprite* Sprite::Create(const std::string& file) {
  Sprite* s = Create();
  s->SetFile(file);
  return s;
}

Sprite* Sprite::Create(const std::string& file, Rect textureRect) {
  Sprite* s = Create(file);
  // The rectangle has to be set after the file: UsePicture clears textureRect_ and resets the
  // content size, so the other order would lose it.
  s->SetTextureRect(textureRect);
  return s;
}

Sprite* Sprite::CreateWithSpriteFrameName(const std::string& frameName) {
  Sprite* s = Create();
  s->SetSpriteFrame(frameName);
  return s;
}

Sprite* Sprite::CreateWithTexture(Texture* texture) {
  Sprite* s = Create();
  s->SetSpriteFrame(SpriteFrame::Create(texture));
  return s;
}

void Sprite::SetTextureRect(Rect rect) {
  textureRect_ = rect;
  // The content size follows the rectangle, so a repeated rectangle wider than the picture makes
  // the node that wide too.
  SetContentSize(rect.size);
}

void Sprite::SetFile(const std::string& file) {
  file_ = file;
  // At most one of file_ and frameName_ is set, so the getters tell which kind of source is in
  // use; each setter clears the other.
  frameName_.clear();
  UsePicture(SpriteFrameCache::Get().FindPicture(file));
}

void Sprite::SetSpriteFrame(const std::string& frameName) {
  frameName_ = frameName;
  file_.clear();
  UsePicture(SpriteFrameCache::Get().FindPicture(frameName));
}

void Sprite::SetSpriteFrame(SpriteFrame* frame) {
  // A frame handed over directly has no name here, so both getters return an empty string
  // afterwards.
  frameName_.clear();
  file_.clear();
  UsePicture(frame);
}

void Sprite::UsePicture(SpriteFrame* frame) {
  frame_ = frame;
  // An empty rectangle makes Draw show the whole picture. A caller that wants a part of the new
  // picture must set the rectangle again, while repeat_ keeps its value.
  textureRect_ = Rect();
  SetContentSize(frame ? frame->GetOriginalSize() : Size());
}

void Sprite::Draw(Renderer& renderer, const Affine& nodeToWindow, float opacity) {
  if (!frame_ || opacity <= 0) return;
  const Texture& texture = *frame_->GetTexture();
  const Rect picture = frame_->GetRect();
  const Color4B tint = Renderer::Tint(GetColor(), opacity);
  const Size size = GetContentSize();
  // In this case the picture is stretched to the content size and repeat_ has no effect.
  const bool wholePicture = textureRect_.size.width <= 0 || textureRect_.size.height <= 0;
  if (wholePicture) {
    renderer.DrawTexture(texture, picture, Rect(0, 0, size.width, size.height), nodeToWindow, tint);
    return;
  }
  const Rect& want = textureRect_;
  if (!repeat_) {
    // Clamp to the picture: without repeat the edge of the picture is the edge of the sprite.
    const float w = std::min(want.size.width, picture.size.width - want.origin.x);
    // For a picture 100 high, a rectangle starting at 80 with height 50 is cut to 20.
    const float h = std::min(want.size.height, picture.size.height - want.origin.y);
    if (w <= 0 || h <= 0) return;
    // The rectangle is relative to the picture, so the picture's own origin is added to get
    // texture coordinates.
    const Rect src(picture.origin.x + want.origin.x, picture.origin.y + want.origin.y, w, h);
    // Node space has y up: the rectangle's top row sits at the top of the content.
    renderer.DrawTexture(texture, src, Rect(0, size.height - h, w, h), nodeToWindow, tint);
    return;
  }
  // Repeat: walk the wanted rectangle in tiles of the picture; each piece is a part of one tile.
  if (want.origin.x < 0 || want.origin.y < 0) return;
  const float tw = picture.size.width, th = picture.size.height;
  // An upper bound, counted from the picture's left edge. With a tile 100 wide, origin 30 and
  // width 250 it gives ceil(2.8) + 1 = 4, while the loop draws three pieces, 70, 100 and 80 wide.
  const int columns = static_cast<int>(std::ceil((want.origin.x + want.size.width) / tw)) + 1;
  const int rows = static_cast<int>(std::ceil((want.origin.y + want.size.height) / th)) + 1;
  // The product is widened before the comparison so that it cannot overflow int. Above the limit
  // nothing is drawn, not even the first tiles.
  if (static_cast<long long>(columns) * rows > kMaxTiles) return;
  for (float y = want.origin.y; y < want.origin.y + want.size.height;) {
    const float inTileY = std::fmod(y, th);
    // A piece ends at the bottom of its tile or of the wanted rectangle, whichever comes first.
    const float h = std::min(th - inTileY, want.origin.y + want.size.height - y);
    for (float x = want.origin.x; x < want.origin.x + want.size.width;) {
      const float inTileX = std::fmod(x, tw);
      const float w = std::min(tw - inTileX, want.origin.x + want.size.width - x);
      const Rect src(picture.origin.x + inTileX, picture.origin.y + inTileY, w, h);
      // y grows downwards and node space upwards: with a content height of 50, a first piece 20
      // high has its top at 50 and is drawn from 30.
      const float top = size.height - (y - want.origin.y);
      renderer.DrawTexture(texture, src, Rect(x - want.origin.x, top - h, w, h), nodeToWindow, tint);
      x += w;
    }
    y += h;
  }
}

}  // namespace vx
