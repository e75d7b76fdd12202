// FontCache: open TrueType fonts by path, size and outline width, kept for the whole run (a
// font is opened once however many labels use it). A font that cannot be opened logs one line
// per path and size and is not tried again.
#pragma once

#include <map>
#include <string>
#include <tuple>

struct _TTF_Font;

namespace vx {

class FontCache {
 public:
  static FontCache& Get();
  ~FontCache();

  // Null when the font cannot be opened. Collections (.ttc) open their first face.
  _TTF_Font* Open(const std::string& path, int size, int outline);
  void Clear();

 private:
  FontCache() = default;
  std::map<std::tuple<std::string, int, int>, _TTF_Font*> fonts_;
};

}  // namespace vx
