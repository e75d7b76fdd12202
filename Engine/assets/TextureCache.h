// TextureCache: one texture per picture file, decoded on first use and kept while anything
// uses it. RemoveUnusedTextures (called when a scene ends) lets go of the picture files that
// nothing holds any more, except the most recently used of them within a small budget (a scene
// built again soon, the next match, finds them without decoding): a long session holds what
// its screens show plus that budget, however many pictures it has shown.
// A file that is missing or does not decode logs one line and gives null; it is tried again on
// the next request (a content update may bring it). With pixels on demand (headless runs, which
// draw only the frames a screenshot keeps), a picture file is read for its size alone and
// decoded when a renderer first draws it; one whose body is broken past its header then draws
// nothing, with the decoder's log line.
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
  Texture* GetTextureForKey(const std::string& key);
  void RemoveAllTextures();
  // Removes the textures of picture files that only the cache holds, but for the most recently
  // used of them within the unused budget (of pixels held: an undecoded picture costs nothing);
  // pictures added from bytes (downloads) stay, as their key is all there is to find them
  // again. Returns how many went.
  size_t RemoveUnusedTextures();
  static constexpr size_t kDefaultUnusedBudgetBytes = size_t{8} << 20;
  void SetUnusedBudget(size_t bytes) { unusedBudget_ = bytes; }
  void SetPixelsOnDemand(bool onDemand) { pixelsOnDemand_ = onDemand; }
  size_t Count() const { return textures_.size(); }
  size_t GetMemoryBytes() const;

 private:
  struct Entry {
    RefPtr<Texture> texture;
    uint64_t lastUse = 0;
  };
  std::unordered_map<std::string, Entry> textures_;
  uint64_t uses_ = 0;
  size_t unusedBudget_ = kDefaultUnusedBudgetBytes;
  bool pixelsOnDemand_ = false;
};

}  // namespace vx
