// FontCache: open TrueType faces, a small pool shared by every text. A face is opened per font
// file, size and outline width, because the font library drops a face's glyph cache whenever
// either changes; at most kMaxFaces stay open and the one used least recently closes first, so
// a run that shows texts in forty sizes holds a handful of faces, not forty. Each font file is
// mapped into memory once and its faces read it from there: read from the file, every glyph
// loaded costs a seek and a read. A font that cannot be opened logs one line per path and is
// not tried again.
#pragma once

#include <cstdint>
#include <list>
#include <map>
#include <set>
#include <string>

struct _TTF_Font;

namespace vx {

class FontCache {
 public:
  static constexpr size_t kMaxFaces = 8;

  static FontCache& Get();
  ~FontCache();

  // The face of `path` at `size` pixels with glyphs grown by `outline` pixels; null when the
  // font cannot be opened. Collections (.ttc) open their first face. Valid until the next call.
  _TTF_Font* Use(const std::string& path, int size, int outline);
  size_t FaceCount() const { return faces_.size(); }
  // How many faces were opened in all (a face closed and opened again counts twice).
  uint64_t GetOpenCount() const { return opened_; }
  void Clear();

 private:
  struct Face {
    std::string path;
    int size = 0;
    int outline = 0;
    _TTF_Font* font = nullptr;
  };
  struct Mapping {
    void* data = nullptr;
    size_t size = 0;
  };
  FontCache() = default;
  // The file's bytes, mapped on first use and kept until Clear; null when it cannot be read.
  const Mapping* Map(const std::string& path);

  std::list<Face> faces_;  // most recently used first
  std::map<std::string, Mapping> files_;
  std::set<std::string> broken_;  // files that could not be opened
  uint64_t opened_ = 0;
};

}  // namespace vx
