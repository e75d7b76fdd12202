// Text: SDL2_ttf renders each layer (shadow, outline, fill) into a surface; the layers are
// composed over one another into an RGBA image.
#include "Engine/render/Text.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Engine/assets/FontCache.h"

namespace vx {

namespace {

constexpr int kMaxFontSize = 512;
constexpr int kMaxOutline = 32;

std::string& DefaultFontPath() {
  static std::string path = VX_FONT_DEFAULT;
  return path;
}

int WrapAlign(TextAlign align) {
  switch (align) {
    case TextAlign::kCenter:
      return TTF_WRAPPED_ALIGN_CENTER;
    case TextAlign::kRight:
      return TTF_WRAPPED_ALIGN_RIGHT;
    default:
      return TTF_WRAPPED_ALIGN_LEFT;
  }
}

// One layer of the text in `color`, as an RGBA image; empty on failure.
Image RenderLayer(TTF_Font* font, const std::string& text, Color4B color, int wrap, TextAlign align) {
  TTF_SetFontWrappedAlign(font, WrapAlign(align));
  const SDL_Color c{color.r, color.g, color.b, 255};
  SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), c, static_cast<Uint32>(wrap));
  if (s == nullptr) return {};
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ABGR8888, 0);
  SDL_FreeSurface(s);
  if (rgba == nullptr) return {};
  Image image(rgba->w, rgba->h);
  if (!image.Empty()) {
    SDL_LockSurface(rgba);
    const size_t row = static_cast<size_t>(rgba->w) * 4;
    for (int y = 0; y < rgba->h; ++y)
      std::memcpy(image.Pixels().data() + row * static_cast<size_t>(y),
                  static_cast<const uint8_t*>(rgba->pixels) +
                      static_cast<size_t>(rgba->pitch) * static_cast<size_t>(y),
                  row);
    SDL_UnlockSurface(rgba);
    // The layer's own alpha scales its coverage.
    if (color.a != 255)
      for (size_t i = 3; i < image.Pixels().size(); i += 4)
        image.Pixels()[i] = static_cast<uint8_t>(image.Pixels()[i] * color.a / 255);
  }
  SDL_FreeSurface(rgba);
  return image;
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
  TTF_Font* fill = FontCache::Get().Open(path, size, 0);
  if (fill == nullptr) return {};
  Image body = RenderLayer(fill, text, style.color, wrap, style.align);
  if (body.Empty()) return {};

  Image edge;
  if (outline > 0) {
    if (TTF_Font* outer = FontCache::Get().Open(path, size, outline))
      edge = RenderLayer(outer, text, style.outlineColor, wrap > 0 ? wrap + 2 * outline : 0, style.align);
  }
  // The outline glyphs are `outline` pixels larger on every side than the fill's.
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
    Image shadow = edge.Empty()
                       ? RenderLayer(fill, text, style.shadowColor, wrap, style.align)
                       : RenderLayer(FontCache::Get().Open(path, size, outline), text, style.shadowColor,
                                     wrap > 0 ? wrap + 2 * outline : 0, style.align);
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
