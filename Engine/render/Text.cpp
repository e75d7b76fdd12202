// Text: the text backend (render/sdl) renders each layer (shadow, outline, fill) into an RGBA
// image; the layers are composed over one another here.
#include "Engine/render/Text.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Engine/render/TextCache.h"
#include "Engine/render/sdl/SdlTextLayer.h"

namespace vx {

namespace {

constexpr int kMaxFontSize = 512;
constexpr int kMaxOutline = 32;

std::string& DefaultFontPath() {
  static std::string path = VX_FONT_DEFAULT;
  return path;
}

// Draws `src` over `dst` with its top-left at (ox, oy), straight-alpha "over", row by row in
// integers: each channel is (s·Sa·255 + d·Da·(255 − Sa)) / (Sa·255 + Da·(255 − Sa)), rounded
// half up, the alpha that denominator / 255. What falls outside `dst` is left out.
void Compose(Image& dst, const Image& src, int ox, int oy) {
  const int x0 = std::max(0, -ox), x1 = std::min(src.Width(), dst.Width() - ox);
  const int y0 = std::max(0, -oy), y1 = std::min(src.Height(), dst.Height() - oy);
  const size_t srcStride = static_cast<size_t>(src.Width()) * 4;
  const size_t dstStride = static_cast<size_t>(dst.Width()) * 4;
  for (int y = y0; y < y1; ++y) {
    const uint8_t* s = src.Pixels().data() + static_cast<size_t>(y) * srcStride + static_cast<size_t>(x0) * 4;
    uint8_t* d =
        dst.Pixels().data() + static_cast<size_t>(y + oy) * dstStride + static_cast<size_t>(x0 + ox) * 4;
    for (int x = x0; x < x1; ++x, s += 4, d += 4) {
      const uint32_t sa = s[3];
      if (sa == 0) continue;
      const uint32_t da = d[3];
      if (sa == 255 || da == 0) {
        std::memcpy(d, s, 4);
        continue;
      }
      const uint32_t under = da * (255 - sa);
      const uint32_t total = sa * 255 + under;
      for (int c = 0; c < 3; ++c)
        d[c] = static_cast<uint8_t>((2 * (s[c] * sa * 255 + d[c] * under) + total) / (2 * total));
      d[3] = static_cast<uint8_t>((2 * total + 255) / 510);
    }
  }
}

// What RenderText draws with: the style's numbers clamped, the font resolved.
struct Layers {
  std::string path;
  int size;
  int outline;
  int wrap;
  int edgeWrap;  // the outline glyphs are `outline` pixels larger on every side than the fill's
  int sx;        // the shadow's offset in pixels, y down
  int sy;
  explicit Layers(const TextStyle& style)
      : path(style.fontPath.empty() ? DefaultFontPath() : style.fontPath),
        size(std::clamp(style.fontSize, 1, kMaxFontSize)),
        outline(std::clamp(style.outlineSize, 0, kMaxOutline)),
        wrap(std::max(0, style.wrapWidth)),
        edgeWrap(wrap > 0 ? wrap + 2 * outline : 0),
        sx(style.shadow ? static_cast<int>(std::lround(style.shadowOffset.x)) : 0),
        sy(style.shadow ? -static_cast<int>(std::lround(style.shadowOffset.y)) : 0) {}
  // The composed picture's size around a base (the outermost layer) of `base` pixels.
  Size Around(int baseW, int baseH) const {
    return Size(static_cast<float>(baseW + std::abs(sx)), static_cast<float>(baseH + std::abs(sy)));
  }
};

}  // namespace

const std::string& GetDefaultFontPath() {
  return DefaultFontPath();
}

void SetDefaultFontPath(const std::string& path) {
  DefaultFontPath() = path.empty() ? std::string(VX_FONT_DEFAULT) : path;
}

Image RenderText(const std::string& text, const TextStyle& style) {
  if (text.empty()) return {};
  const Layers l(style);
  Image body = SdlRenderTextLayer(l.path, l.size, 0, text, style.color, l.wrap, style.align);
  if (body.Empty()) return {};
  Image edge;
  if (l.outline > 0)
    edge = SdlRenderTextLayer(l.path, l.size, l.outline, text, style.outlineColor, l.edgeWrap, style.align);
  const int pad = edge.Empty() ? 0 : l.outline;
  const Image& base = edge.Empty() ? body : edge;
  const Size size = l.Around(base.Width(), base.Height());
  Image out(static_cast<int>(size.width), static_cast<int>(size.height));
  if (out.Empty()) return {};
  const int ox = -std::min(0, l.sx), oy = -std::min(0, l.sy);  // the unshadowed text's top-left
  if (style.shadow) {
    // The shadow has the shape of the outermost layer.
    Image shadow = SdlRenderTextLayer(l.path, l.size, pad, text, style.shadowColor,
                                      pad > 0 ? l.edgeWrap : l.wrap, style.align);
    Compose(out, shadow, ox + l.sx, oy + l.sy);
  }
  if (!edge.Empty()) Compose(out, edge, ox, oy);
  Compose(out, body, ox + pad, oy + pad);
  return out;
}

Size MeasureText(const std::string& text, const TextStyle& style) {
  if (text.empty()) return {};
  const Layers l(style);
  // One line is measured by the font; wrapped lines are laid out only by rendering them.
  if (l.wrap == 0 && text.find('\n') == std::string::npos) {
    const Size body = SdlMeasureTextLine(l.path, l.size, 0, text);
    const Size edge = l.outline > 0 ? SdlMeasureTextLine(l.path, l.size, l.outline, text) : Size();
    const Size& base = edge.width > 0 ? edge : body;
    if (body.width > 0 && body.height > 0)
      return l.Around(static_cast<int>(base.width), static_cast<int>(base.height));
  }
  Texture* rendered = TextCache::Get().Render(text, style);
  return rendered ? rendered->GetContentSize() : Size();
}

void TextLabel::SetText(const std::string& text) {
  if (text == text_) return;
  text_ = text;
  Changed();
}

void TextLabel::SetStyle(const TextStyle& style) {
  if (style == style_) return;
  style_ = style;
  Changed();
}

void TextLabel::Changed() {
  dirty_ = true;
  sized_ = false;
}

TextStyle TextLabel::ScaledStyle() const {
  TextStyle scaled = style_;
  if (scale_ != 1.0f) {
    scaled.fontSize = static_cast<int>(std::lround(style_.fontSize * scale_));
    scaled.outlineSize = static_cast<int>(std::lround(style_.outlineSize * scale_));
    scaled.shadowOffset = style_.shadowOffset * scale_;
    scaled.wrapWidth = static_cast<int>(std::lround(style_.wrapWidth * scale_));
  }
  return scaled;
}

Texture* TextLabel::GetTexture(float drawScale) {
  // Quarter steps between 1/4 and 4: small changes of a scaling animation reuse the texture.
  const float wanted = std::clamp(std::ceil(drawScale * 4.0f - 1e-3f) / 4.0f, 0.25f, 4.0f);
  if (wanted > scale_ || wanted < scale_ * 0.5f) {
    scale_ = wanted;
    Changed();
  }
  if (dirty_) {
    dirty_ = false;
    ++renders_;
    texture_ = TextCache::Get().Render(text_, ScaledStyle());
    pixels_ = texture_ ? texture_->GetContentSize() : Size();
    sized_ = true;
  }
  return texture_.get();
}

Size TextLabel::GetSize() {
  if (!sized_) {
    pixels_ = MeasureText(text_, ScaledStyle());
    sized_ = true;
  }
  return Size(pixels_.width / scale_, pixels_.height / scale_);
}

}  // namespace vx
