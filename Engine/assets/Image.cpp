// Image: which bytes reach the decoder (the SDL2_image codec of assets/sdl) and pixel access.
// Only PNG and JPEG are taken, told apart by their signatures: SDL2_image's guessing would open
// every other format it knows to whatever bytes arrive. The size a picture claims is checked
// before decoding.
#include "Engine/assets/Image.h"

#include <algorithm>
#include <cstring>

#include "Engine/assets/FileUtils.h"
#include "Engine/assets/PngChunks.h"
#include "Engine/assets/sdl/SdlImageCodec.h"
#include "Engine/base/Log.h"

namespace vx {

namespace {

constexpr uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

uint32_t ReadBigEndian32(const uint8_t* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

bool IsPng(const uint8_t* bytes, size_t size) {
  return size >= 8 && std::memcmp(bytes, kPngSignature, 8) == 0;
}

bool IsJpeg(const uint8_t* bytes, size_t size) {
  return size >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
}

bool SideAcceptable(uint32_t w, uint32_t h, int maxSide) {
  return w > 0 && h > 0 && w <= static_cast<uint32_t>(maxSide) && h <= static_cast<uint32_t>(maxSide);
}

// A PNG names its size in its first chunk.
bool PngSizeAcceptable(const uint8_t* bytes, size_t size, int maxSide) {
  if (size < 24) return true;  // too short to be whole: the decoder refuses it
  return SideAcceptable(ReadBigEndian32(bytes + 16), ReadBigEndian32(bytes + 20), maxSide);
}

// A JPEG names its size in its start-of-frame segment, which comes before the scan.
bool JpegSizeAcceptable(const uint8_t* bytes, size_t size, int maxSide) {
  size_t i = 2;
  while (i + 4 <= size) {
    if (bytes[i] != 0xFF) return true;  // not a marker: the decoder refuses it
    const uint8_t marker = bytes[i + 1];
    if (marker == 0xFF) {  // fill byte
      ++i;
      continue;
    }
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {  // no length
      i += 2;
      continue;
    }
    if (marker == 0xDA) return true;  // the scan began without a frame: the decoder refuses it
    const size_t length = (size_t{bytes[i + 2]} << 8) | bytes[i + 3];
    const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (frame) {
      if (i + 9 > size) return true;
      const uint32_t h = (uint32_t{bytes[i + 5]} << 8) | bytes[i + 6];
      const uint32_t w = (uint32_t{bytes[i + 7]} << 8) | bytes[i + 8];
      return SideAcceptable(w, h, maxSide);
    }
    i += 2 + length;
  }
  return true;
}

}  // namespace

Image::Image(int width, int height, Color4B fill) {
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return;
  width_ = width;
  height_ = height;
  pixels_.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  for (size_t i = 0; i < pixels_.size(); i += 4) {
    pixels_[i] = fill.r;
    pixels_[i + 1] = fill.g;
    pixels_[i + 2] = fill.b;
    pixels_[i + 3] = fill.a;
  }
}

bool Image::LoadFile(const std::string& path) {
  *this = Image();
  const std::string full = FileUtils::Get().FullPath(path);
  if (full.empty()) {
    EngineLog(LogPriority::kError, "Image::LoadFile %s not found", path.c_str());
    return false;
  }
  const std::vector<uint8_t> bytes = FileUtils::Get().ReadBytes(full);
  return Decode(bytes.data(), bytes.size(), path);
}

bool Image::Decode(const uint8_t* bytes, size_t size, const std::string& what, int maxSide) {
  *this = Image();
  if (bytes == nullptr || size == 0 || size > static_cast<size_t>(INT32_MAX)) {
    EngineLog(LogPriority::kError, "Image::Decode %s is empty", what.c_str());
    return false;
  }
  const bool png = IsPng(bytes, size);
  if (!png && !IsJpeg(bytes, size)) {
    EngineLog(LogPriority::kError, "Image::Decode %s is not a picture we can read (not PNG or JPEG)",
              what.c_str());
    return false;
  }
  maxSide = std::min(maxSide, kMaxSide);
  if (!(png ? PngSizeAcceptable(bytes, size, maxSide) : JpegSizeAcceptable(bytes, size, maxSide))) {
    EngineLog(LogPriority::kError, "Image::Decode %s is larger than %d pixels a side", what.c_str(), maxSide);
    return false;
  }
  if (png && !PngChunksFit(bytes, size)) {
    EngineLog(LogPriority::kError, "Image::Decode %s is cut short: it claims more than its bytes hold",
              what.c_str());
    return false;
  }
  *this = SdlDecodePicture(bytes, size, png, what);
  return !Empty();
}

bool Image::SavePng(const std::string& path) const {
  if (Empty()) return false;
  return SdlSavePng(*this, path);
}

Color4B Image::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
  const uint8_t* p =
      pixels_.data() + (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4;
  return {p[0], p[1], p[2], p[3]};
}

void Image::Set(int x, int y, Color4B c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  uint8_t* p =
      pixels_.data() + (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4;
  p[0] = c.r;
  p[1] = c.g;
  p[2] = c.b;
  p[3] = c.a;
}

}  // namespace vx
