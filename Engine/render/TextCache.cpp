// TextCache: a least-recently-used list under a byte budget.
#include "Engine/render/TextCache.h"

namespace vx {

namespace {

template <typename T>
void Append(std::string& key, const T& value) {
  key.append(reinterpret_cast<const char*>(&value), sizeof(value));
}

// Every member of the look that changes the pixels, then the text itself.
std::string KeyOf(const std::string& text, const TextStyle& style) {
  const std::string& font = style.fontPath.empty() ? GetDefaultFontPath() : style.fontPath;
  std::string key;
  key.reserve(font.size() + text.size() + 64);
  Append(key, font.size());
  key += font;
  Append(key, style.fontSize);
  Append(key, style.color);
  Append(key, style.outlineSize);
  Append(key, style.outlineColor);
  Append(key, style.shadow);
  Append(key, style.shadowOffset.x);
  Append(key, style.shadowOffset.y);
  Append(key, style.shadowColor);
  Append(key, style.wrapWidth);
  Append(key, style.align);
  key += text;
  return key;
}

}  // namespace

TextCache& TextCache::Get() {
  static TextCache cache;
  return cache;
}

Texture* TextCache::Render(const std::string& text, const TextStyle& style) {
  if (text.empty()) return nullptr;
  std::string key = KeyOf(text, style);
  if (auto it = index_.find(key); it != index_.end()) {
    entries_.splice(entries_.begin(), entries_, it->second);
    return it->second->texture.get();
  }
  ++renders_;
  Texture* texture = Texture::Create(RenderText(text, style), "text");
  if (texture == nullptr) return nullptr;
  const size_t bytes = static_cast<size_t>(texture->Width()) * static_cast<size_t>(texture->Height()) * 4;
  entries_.push_front(Entry{key, texture, bytes});
  index_.emplace(std::move(key), entries_.begin());
  bytes_ += bytes;
  Trim();
  return texture;  // a text larger than the whole budget is not kept, but the caller's to use now
}

void TextCache::SetBudget(size_t bytes) {
  budget_ = bytes;
  Trim();
}

void TextCache::Trim() {
  while (bytes_ > budget_ && !entries_.empty()) {
    bytes_ -= entries_.back().bytes;
    index_.erase(entries_.back().key);
    entries_.pop_back();
  }
}

void TextCache::Clear() {
  entries_.clear();
  index_.clear();
  bytes_ = 0;
}

}  // namespace vx
