// Text: the text backend (render/sdl) renders each layer (shadow, outline, fill) into an RGBA
// image; the layers are composed over one another here.
#include "Engine/render/Text.h"

#include <algorithm>
#include <cmath>

#include "Engine/render/sdl/SdlTextLayer.h"

namespace vx {

namespace {

constexpr int kMaxFontSize = 512;
constexpr int kMaxOutline = 32;

std::string& DefaultFontPath() {
  static std::string path = VX_FONT_DEFAULT;
  return path;
}

// Draws `src` over `dst` with its top-left at (ox, oy), straight-alpha "over".
void Compose(Image& dst, const Image& src, int ox, int oy) {
  for (int y = 0; y < src.Height(); ++y) {
    for (int x = 0; x < src.Width(); ++x) {
      const Color4B s = src.At(x, y);
      if (s.a == 0) continue;
      const Color4B d = dst.At(x + ox, y + oy);
      const float sa = s.a / 255.0f, da = d.a / 255.0f;
      const float outA = sa + da * (1 - sa);
      auto mix = [&](uint8_t sc, uint8_t dc) {
        return static_cast<uint8_t>(std::lround((sc * sa + dc * da * (1 - sa)) / outA));
      };
      dst.Set(x + ox, y + oy,
              {mix(s.r, d.r), mix(s.g, d.g), mix(s.b, d.b), static_cast<uint8_t>(std::lround(outA * 255))});
    }
  }
}

}  // namespace

const std::string& GetDefaultFontPath() {
  return DefaultFontPath();
}

void SetDefaultFontPath(const std::string& path) {
  DefaultFontPath() = path.empty() ? std::string(VX_FONT_DEFAULT) : path;
}

Image RenderText(const std::string& text, const TextStyle& style) {
  if (text.empty()) return {};
  const std::string& path = style.fontPath.empty() ? DefaultFontPath() : style.fontPath;
  const int size = std::clamp(style.fontSize, 1, kMaxFontSize);
  const int outline = std::clamp(style.outlineSize, 0, kMaxOutline);
  const int wrap = std::max(0, style.wrapWidth);
  Image body = SdlRenderTextLayer(path, size, 0, text, style.color, wrap, style.align);
  if (body.Empty()) return {};

  // The outline glyphs are `outline` pixels larger on every side than the fill's.
  const int edgeWrap = wrap > 0 ? wrap + 2 * outline : 0;
  Image edge;
  if (outline > 0)
    edge = SdlRenderTextLayer(path, size, outline, text, style.outlineColor, edgeWrap, style.align);
  const int pad = edge.Empty() ? 0 : outline;
  const int baseW = edge.Empty() ? body.Width() : edge.Width();
  const int baseH = edge.Empty() ? body.Height() : edge.Height();
  const int sx = style.shadow ? static_cast<int>(std::lround(style.shadowOffset.x)) : 0;
  const int sy = style.shadow ? -static_cast<int>(std::lround(style.shadowOffset.y)) : 0;
  const int left = std::min(0, sx), top = std::min(0, sy);
  Image out(baseW + std::abs(sx), baseH + std::abs(sy));
  if (out.Empty()) return {};
  const int ox = -left, oy = -top;  // where the unshadowed text's top-left sits
  if (style.shadow) {
    // The shadow has the shape of the outermost layer.
    Image shadow =
        SdlRenderTextLayer(path, size, pad, text, style.shadowColor, pad > 0 ? edgeWrap : wrap, style.align);
    Compose(out, shadow, ox + sx, oy + sy);
  }
  if (!edge.Empty()) Compose(out, edge, ox, oy);
  Compose(out, body, ox + pad, oy + pad);
  return out;
}

void TextLabel::SetText(const std::string& text) {
  if (text == text_) return;
  text_ = text;
  dirty_ = true;
}

void TextLabel::SetStyle(const TextStyle& style) {
  if (style == style_) return;
  style_ = style;
  dirty_ = true;
}

Texture* TextLabel::GetTexture(float drawScale) {
  // Quarter steps between 1/4 and 4: small changes of a scaling animation reuse the texture.
  const float wanted = std::clamp(std::ceil(drawScale * 4.0f - 1e-3f) / 4.0f, 0.25f, 4.0f);
  if (wanted > scale_ || wanted < scale_ * 0.5f) {
    scale_ = wanted;
    dirty_ = true;
  }
  if (dirty_) {
    dirty_ = false;
    ++renders_;
    TextStyle scaled = style_;
    if (scale_ != 1.0f) {
      scaled.fontSize = static_cast<int>(std::lround(style_.fontSize * scale_));
      scaled.outlineSize = static_cast<int>(std::lround(style_.outlineSize * scale_));
      scaled.shadowOffset = style_.shadowOffset * scale_;
      scaled.wrapWidth = static_cast<int>(std::lround(style_.wrapWidth * scale_));
    }
    Image image = RenderText(text_, scaled);
    if (image.Empty()) {
      texture_.reset();
    } else if (texture_ && texture_->ReferenceCount() == 1) {
      texture_->UpdateImage(std::move(image));  // reuse: the backend refreshes its copy
    } else {
      texture_ = Texture::Create(std::move(image), "text");
    }
  }
  return texture_.get();
}

Size TextLabel::GetSize() {
  Texture* t = GetTexture();
  if (t == nullptr) return Size();
  return Size(static_cast<float>(t->Width()) / scale_, static_cast<float>(t->Height()) / scale_);
}

}  // namespace vx
