// FontCache: SDL2_ttf faces in a least-recently-used list.
#include "Engine/assets/sdl/FontCache.h"

#include <SDL_ttf.h>

#include "Engine/base/Log.h"

namespace vx {

FontCache& FontCache::Get() {
  static FontCache cache;
  return cache;
}

FontCache::~FontCache() {
  Clear();
}

_TTF_Font* FontCache::Use(const std::string& path, int size, int outline) {
  for (auto it = faces_.begin(); it != faces_.end(); ++it) {
    if (it->size == size && it->outline == outline && it->path == path) {
      faces_.splice(faces_.begin(), faces_, it);
      return it->font;
    }
  }
  if (broken_.count(path) != 0) return nullptr;
  if (TTF_WasInit() == 0 && TTF_Init() != 0) {
    EngineLog(LogPriority::kError, "FontCache::Use cannot start the font library (%s)", TTF_GetError());
    return nullptr;
  }
  TTF_Font* font = TTF_OpenFontIndex(path.c_str(), size, 0);
  if (font == nullptr) {
    EngineLog(LogPriority::kError, "FontCache::Use cannot open %s (%s)", path.c_str(), TTF_GetError());
    broken_.insert(path);  // one log line, no retry every frame
    return nullptr;
  }
  ++opened_;
  if (outline > 0) TTF_SetFontOutline(font, outline);
  if (faces_.size() >= kMaxFaces) {
    TTF_CloseFont(faces_.back().font);
    faces_.pop_back();
  }
  faces_.push_front(Face{path, size, outline, font});
  return font;
}

void FontCache::Clear() {
  for (Face& face : faces_) TTF_CloseFont(face.font);
  faces_.clear();
  broken_.clear();
}

}  // namespace vx
