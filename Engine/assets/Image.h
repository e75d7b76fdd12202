// Image: decoded pixels in memory — RGBA8888, rows from the top, 4 bytes a pixel. Decoding
// accepts any outside bytes (files, downloads): a broken or unsupported picture logs one line
// and yields an empty image, never a crash.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Engine/base/Types.h"

namespace vx {

class Image {
 public:
  // Largest side we accept; bigger pictures are refused before any pixel is allocated.
  static constexpr int kMaxSide = 8192;

  Image() = default;
  Image(int width, int height, Color4B fill = {0, 0, 0, 0});

  // Decodes a file found through FileUtils' search paths. False (and an empty image) on failure.
  bool LoadFile(const std::string& path);
  // The size a picture file's header claims, after the checks Decode makes before decoding,
  // without decoding it. False (with Decode's log line) where Decode would refuse the file
  // before decoding; a picture whose body is broken past its header passes.
  static bool ReadFileSize(const std::string& path, int& width, int& height);
  // Decodes PNG or JPEG bytes; `what` names the source in the log line. A picture whose header
  // claims a side longer than `maxSide` is refused before any pixel is allocated.
  bool Decode(const uint8_t* bytes, size_t size, const std::string& what, int maxSide = kMaxSide);
  // Writes the image as PNG; false on an empty image or a write failure.
  bool SavePng(const std::string& path) const;

  bool Empty() const { return width_ == 0 || height_ == 0; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  const std::vector<uint8_t>& Pixels() const { return pixels_; }
  std::vector<uint8_t>& Pixels() { return pixels_; }
  // Pixel at (x, y), y from the top; transparent black outside the image.
  Color4B At(int x, int y) const;
  void Set(int x, int y, Color4B c);

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<uint8_t> pixels_;
};

}  // namespace vx
