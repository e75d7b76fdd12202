// TextureCache: one texture per picture file, decoded on first use and kept until removed.
// A file that is missing or does not decode logs one line and gives null; it is tried again on
// the next request (a content update may bring it).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>

#include "Engine/assets/Texture.h"

namespace vx {

class TextureCache {
 public:
  static TextureCache& Get();

  // The texture of a picture file (path through FileUtils' search paths); null on failure.
  Texture* AddImage(const std::string& path);
  // A texture from picture bytes under `key` (downloaded pictures); replaces an older one.
  Texture* AddImage(const std::string& key, const uint8_t* bytes, size_t size);
  Texture* GetTextureForKey(const std::string& key) const;
  void RemoveAllTextures();
  size_t Count() const { return textures_.size(); }
  size_t GetMemoryBytes() const;

 private:
  std::unordered_map<std::string, RefPtr<Texture>> textures_;
};

}  // namespace vx
