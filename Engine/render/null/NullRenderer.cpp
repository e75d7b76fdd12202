// NullRenderer.
#include "Engine/render/null/NullRenderer.h"

namespace vx {

// Each draw becomes a DrawCall appended to one list, in call order, stamped by Record with the
// clip in force at that moment. BeginFrame empties both the list and the clip stack, so frames do
// not mix.
void NullRenderer::BeginFrame(int widthPixels, int heightPixels) {
  width_ = widthPixels;
  height_ = heightPixels;
  calls_.clear();
  ResetClip();
}

void NullRenderer::Record(DrawCall call) {
  call.clipped = GetClip(call.clip);
  calls_.push_back(call);
}

void NullRenderer::Clear(Color4B color) {
  DrawCall call;
  call.kind = DrawCall::Kind::kClear;
  call.color = color;
  // Bypasses Record: a clear ignores the clip, so `clipped` stays false.
  calls_.push_back(call);
}

void NullRenderer::DrawTexture(const Texture& texture, const Rect& source, const Rect& dest,
                               const Affine& nodeToWindow, Color4B color) {
  // Keeps the texture's address only; Record overwrites the last two fields.
  Record({DrawCall::Kind::kTexture, &texture, source, dest, nodeToWindow, color, false, {}});
}

void NullRenderer::DrawSolidRect(const Rect& dest, const Affine& nodeToWindow, Color4B color) {
  Record({DrawCall::Kind::kSolid, nullptr, {}, dest, nodeToWindow, color, false, {}});
}

}  // namespace vx
