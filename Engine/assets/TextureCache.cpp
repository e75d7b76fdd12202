// TextureCache.
#include "Engine/assets/TextureCache.h"

#include <algorithm>
#include <vector>

#include "Engine/base/Log.h"

namespace vx {

// Maps each path or key to one shared texture and stamps its entry from a growing counter on every
// add or successful lookup. The stamps order entries by recency without a clock, and
// RemoveUnusedTextures sorts by them to choose what stays. Pictures added from bytes overwrite
// their key without a lookup first.
TextureCache& TextureCache::Get() {
  static TextureCache cache;
  return cache;
}

Texture* TextureCache::AddImage(const std::string& path) {
  if (path.empty()) return nullptr;
  if (Texture* cached = GetTextureForKey(path)) return cached;
  Texture* texture = nullptr;
  if (pixelsOnDemand_) {
    int width = 0, height = 0;
    if (!Image::ReadFileSize(path, width, height)) return nullptr;
    texture = Texture::CreateUndecoded(width, height, path);
  } else {
    Image image;
    if (!image.LoadFile(path)) return nullptr;
    texture = Texture::Create(std::move(image), path);
    // The source file lets the pixels be decoded again and makes the texture eligible for
    // RemoveUnusedTextures.
    texture->SetSourceFile(path);
  }
  textures_[path] = Entry{texture, ++uses_};
  return texture;
}

Texture* TextureCache::AddImage(const std::string& key, const uint8_t* bytes, size_t size) {
  Image image;
  if (key.empty() || !image.Decode(bytes, size, key)) return nullptr;
  Texture* texture = Texture::Create(std::move(image), key);
  textures_[key] = Entry{texture, ++uses_};
  return texture;
}

Texture* TextureCache::GetTextureForKey(const std::string& key) {
  auto it = textures_.find(key);
  if (it == textures_.end()) return nullptr;
  it->second.lastUse = ++uses_;
  return it->second.texture.get();
}

void TextureCache::RemoveAllTextures() {
  textures_.clear();
}

size_t TextureCache::RemoveUnusedTextures() {
  std::vector<std::pair<uint64_t, const std::string*>> unused;
  for (const auto& [key, entry] : textures_) {
    // A count of 1 is the map's own reference.
    if (entry.texture->ReferenceCount() == 1 && !entry.texture->GetSourceFile().empty())
      unused.emplace_back(entry.lastUse, &key);
  }
  std::sort(unused.begin(), unused.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  size_t kept = 0;
  std::vector<std::string> leaving;
  for (const auto& [lastUse, key] : unused) {
    const size_t bytes = textures_[*key].texture->GetHeldBytes();
    // A picture that does not fit is skipped, not a stopping point. With a budget of 8 MB and
    // sizes 3, 6 and 4 from newest to oldest, 3 stays, 6 leaves, and 4 still fits for a total of
    // 7.
    if (kept + bytes <= unusedBudget_) {
      kept += bytes;
    } else {
      // The name is copied because erasing an entry destroys the key that the pointer refers to.
      leaving.push_back(*key);
    }
  }
  for (const std::string& key : leaving) textures_.erase(key);
  return leaving.size();
}

size_t TextureCache::GetMemoryBytes() const {
  size_t total = 0;
  // Undecoded pictures count at full size here, unlike in GetHeldBytes.
  for (const auto& [key, entry] : textures_) total += entry.texture->GetMemoryBytes();
  return total;
}

}  // namespace vx
