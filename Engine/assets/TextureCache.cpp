// TextureCache.
#include "Engine/assets/TextureCache.h"

#include "Engine/base/Log.h"

namespace vx {

// Keeps decoded pictures by path or key and hands out plain pointers while the map holds a
// reference to each texture.
TextureCache& TextureCache::Get() {
  static TextureCache cache;
  return cache;
}

Texture* TextureCache::AddImage(const std::string& path) {
  if (path.empty()) return nullptr;
  if (Texture* cached = GetTextureForKey(path)) return cached;
  Image image;
  if (!image.LoadFile(path)) return nullptr;
  Texture* texture = Texture::Create(std::move(image), path);
  textures_[path] = texture;
  return texture;
}

Texture* TextureCache::AddImage(const std::string& key, const uint8_t* bytes, size_t size) {
  Image image;
  // Decoding comes before the map is touched, so bytes that fail leave an older texture under the
  // key in place.
  if (key.empty() || !image.Decode(bytes, size, key)) return nullptr;
  Texture* texture = Texture::Create(std::move(image), key);
  textures_[key] = texture;
  return texture;
}

Texture* TextureCache::GetTextureForKey(const std::string& key) const {
  auto it = textures_.find(key);
  return it == textures_.end() ? nullptr : it->second.get();
}

void TextureCache::RemoveAllTextures() {
  // Drops only the cache's own references; a texture still held by a sprite frame lives on.
  textures_.clear();
}

size_t TextureCache::GetMemoryBytes() const {
  size_t total = 0;
  for (const auto& [key, texture] : textures_) total += texture->GetMemoryBytes();
  return total;
}

}  // namespace vx
