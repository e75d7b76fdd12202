// FontCache: SDL2_ttf fonts.
#include "Engine/assets/sdl/FontCache.h"

#include <SDL_ttf.h>

#include "Engine/base/Log.h"

namespace vx {

// Opens each font once per path, size and outline, and owns the handles until Clear closes them,
// after which pointers from Open must not be used.
FontCache& FontCache::Get() {
  static FontCache cache;
  return cache;
}

FontCache::~FontCache() {
  Clear();
}

_TTF_Font* FontCache::Open(const std::string& path, int size, int outline) {
  const auto key = std::make_tuple(path, size, outline);
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  // A failed library start returns before the map is written, so the next call tries again.
  if (TTF_WasInit() == 0 && TTF_Init() != 0) {
    EngineLog(LogPriority::kError, "FontCache::Open cannot start the font library (%s)", TTF_GetError());
    return nullptr;
  }
  TTF_Font* font = TTF_OpenFontIndex(path.c_str(), size, 0);
  if (font == nullptr) {
    EngineLog(LogPriority::kError, "FontCache::Open cannot open %s at %d (%s)", path.c_str(), size,
              TTF_GetError());
  } else if (outline > 0) {
    // The outline is a setting of the handle itself, so each width needs its own.
    TTF_SetFontOutline(font, outline);
  }
  fonts_[key] = font;  // a failure is remembered too: one log line, no retry every frame
  return font;
}

void FontCache::Clear() {
  for (auto& [key, font] : fonts_)
    if (font) TTF_CloseFont(font);
  fonts_.clear();
}

}  // namespace vx
