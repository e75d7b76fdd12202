// SdlTextLayer: SDL2_ttf renders the layer into a surface that is converted to RGBA8888 and
// copied out; fonts come from the font cache.
#include "Engine/render/sdl/SdlTextLayer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <string>
#include <unordered_map>

#include "Engine/assets/sdl/FontCache.h"
#include "Engine/assets/sdl/SdlImageCodec.h"

namespace vx {

namespace {

constexpr size_t kMaxMeasuredLines = 4096;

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

}  // namespace

Image SdlRenderTextLayer(const std::string& fontPath, int size, int outline, const std::string& text,
                         Color4B color, int wrap, TextAlign align) {
  TTF_Font* font = FontCache::Get().Use(fontPath, size, outline);
  if (font == nullptr) return {};
  TTF_SetFontWrappedAlign(font, WrapAlign(align));
  const SDL_Color c{color.r, color.g, color.b, 255};
  SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), c, static_cast<Uint32>(wrap));
  if (s == nullptr) return {};
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ABGR8888, 0);
  SDL_FreeSurface(s);
  if (rgba == nullptr) return {};
  Image image = SdlCopySurface(rgba);
  // The layer's own alpha scales its coverage.
  if (color.a != 255) {
    for (size_t i = 3; i < image.Pixels().size(); i += 4)
      image.Pixels()[i] = static_cast<uint8_t>(image.Pixels()[i] * color.a / 255);
  }
  SDL_FreeSurface(rgba);
  return image;
}

Size SdlMeasureTextLine(const std::string& fontPath, int size, int outline, const std::string& text) {
  // Labels are set to the same few hundred strings again and again (a countdown, a score):
  // each line is measured once, until the table is full and starts over.
  static std::unordered_map<std::string, Size> measured;
  std::string key = fontPath;
  key.push_back('\0');
  key.append(std::to_string(size))
      .append(1, ',')
      .append(std::to_string(outline))
      .append(1, '\0')
      .append(text);
  if (auto it = measured.find(key); it != measured.end()) return it->second;
  TTF_Font* font = FontCache::Get().Use(fontPath, size, outline);
  int w = 0, h = 0;
  if (font == nullptr || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return {};
  if (measured.size() >= kMaxMeasuredLines) measured.clear();
  const Size result(static_cast<float>(w), static_cast<float>(h));
  measured.emplace(std::move(key), result);
  return result;
}

}  // namespace vx
