// TextCache: rendered texts shared by every label that shows the same string in the same look
// (font, size, colours, outline, shadow, wrapping, alignment), kept within a memory budget. The
// least recently asked-for texts leave first once the budget is passed; a label that still
// holds one keeps it alive, so a text on screen is never lost, only no longer shared.
#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <string>
#include <unordered_map>

#include "Engine/assets/Texture.h"
#include "Engine/render/Text.h"

namespace vx {

class TextCache {
 public:
  static constexpr size_t kDefaultBudgetBytes = size_t{8} << 20;

  static TextCache& Get();

  // The rendered text (never changed once made; sizes in pixels as RenderText takes them);
  // null for an empty string or a font that cannot be opened.
  Texture* Render(const std::string& text, const TextStyle& style);
  // Bytes of pixels the cache may hold; lowering it lets the oldest texts go at once.
  void SetBudget(size_t bytes);
  size_t GetBudget() const { return budget_; }
  size_t GetBytes() const { return bytes_; }
  size_t Count() const { return entries_.size(); }
  // How many texts were rendered because the cache did not hold them.
  uint64_t GetRenderCount() const { return renders_; }
  void Clear();

 private:
  struct Entry {
    std::string key;
    RefPtr<Texture> texture;
    size_t bytes = 0;
  };
  TextCache() = default;
  void Trim();

  std::list<Entry> entries_;  // most recently used first
  std::unordered_map<std::string, std::list<Entry>::iterator> index_;
  size_t budget_ = kDefaultBudgetBytes;
  size_t bytes_ = 0;
  uint64_t renders_ = 0;
};

}  // namespace vx
