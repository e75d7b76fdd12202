// FontCache: SDL2_ttf faces in a least-recently-used list.
#include "Engine/assets/sdl/FontCache.h"

#include <SDL_ttf.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>

#include "Engine/base/Log.h"

namespace vx {

// Hands out font faces from a short list ordered by last use, opening a face over the mapped bytes
// of its file when no entry matches. Faces of different sizes or outlines share one mapping per
// path. Mappings outlive the faces that read them, so closing a face leaves its file mapped until
// Clear.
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
      // splice relinks the node without copying it, so the iterator still points at this face.
      faces_.splice(faces_.begin(), faces_, it);
      return it->font;
    }
  }
  if (broken_.count(path) != 0) return nullptr;
  // A library that fails to start does not mark the path as broken, so the next call tries again.
  if (TTF_WasInit() == 0 && TTF_Init() != 0) {
    EngineLog(LogPriority::kError, "FontCache::Use cannot start the font library (%s)", TTF_GetError());
    return nullptr;
  }
  const Mapping* file = Map(path);
  // The 1 makes the font close the SDL_RWops with itself; the mapped bytes stay ours.
  TTF_Font* font =
      file == nullptr
          ? nullptr
          : TTF_OpenFontIndexRW(SDL_RWFromConstMem(file->data, static_cast<int>(file->size)), 1, size, 0);
  if (font == nullptr) {
    EngineLog(LogPriority::kError, "FontCache::Use cannot open %s (%s)", path.c_str(),
              file == nullptr ? "cannot be read" : TTF_GetError());
    broken_.insert(path);  // one log line, no retry every frame
    return nullptr;
  }
  ++opened_;
  if (outline > 0) TTF_SetFontOutline(font, outline);
  // Closing the last face before adding one keeps the list within kMaxFaces.
  if (faces_.size() >= kMaxFaces) {
    TTF_CloseFont(faces_.back().font);
    faces_.pop_back();
  }
  faces_.push_front(Face{path, size, outline, font});
  return font;
}

const FontCache::Mapping* FontCache::Map(const std::string& path) {
  const auto found = files_.find(path);
  if (found != files_.end()) return &found->second;
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  struct stat info {};
  Mapping mapping;
  // An empty file cannot be mapped, and Use passes the size to SDL as an int.
  if (fstat(fd, &info) == 0 && info.st_size > 0 && info.st_size <= INT_MAX) {
    mapping.size = static_cast<size_t>(info.st_size);
    mapping.data = mmap(nullptr, mapping.size, PROT_READ, MAP_PRIVATE, fd, 0);
  }
  // The mapping stays valid after its descriptor is closed.
  close(fd);
  if (mapping.data == nullptr || mapping.data == MAP_FAILED) return nullptr;
  // std::map nodes do not move, so this pointer survives later insertions.
  return &files_.emplace(path, mapping).first->second;
}

void FontCache::Clear() {
  // Faces close first because they read from the mappings released below.
  for (Face& face : faces_) TTF_CloseFont(face.font);
  faces_.clear();
  for (auto& [path, mapping] : files_) munmap(mapping.data, mapping.size);
  files_.clear();
  broken_.clear();
}

}  // namespace vx
