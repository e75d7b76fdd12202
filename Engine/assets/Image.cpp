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

// A PNG names its size in its first chunk. False when the bytes are too short to be whole.
bool PngClaimedSize(const uint8_t* bytes, size_t size, uint32_t& w, uint32_t& h) {
  if (size < 24) return false;
  w = ReadBigEndian32(bytes + 16);
  h = ReadBigEndian32(bytes + 20);
  return true;
}

// A JPEG names its size in its start-of-frame segment, which comes before the scan. False when
// no such segment comes first: the decoder refuses those bytes.
bool JpegClaimedSize(const uint8_t* bytes, size_t size, uint32_t& w, uint32_t& h) {
  size_t i = 2;
  while (i + 4 <= size) {
    if (bytes[i] != 0xFF) return false;  // not a marker
    const uint8_t marker = bytes[i + 1];
    if (marker == 0xFF) {  // fill byte
      ++i;
      continue;
    }
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {  // no length
      i += 2;
      continue;
    }
    if (marker == 0xDA) return false;  // the scan began without a frame
    const size_t length = (size_t{bytes[i + 2]} << 8) | bytes[i + 3];
    const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (frame) {
      if (i + 9 > size) return false;
      h = (uint32_t{bytes[i + 5]} << 8) | bytes[i + 6];
      w = (uint32_t{bytes[i + 7]} << 8) | bytes[i + 8];
      return true;
    }
    i += 2 + length;
  }
  return false;
}

enum class Screened { kRefused, kNoSize, kSized };

// The checks every picture passes before a decoder sees it, with the log line of the first it
// fails; the size the header claims when it names one.
Screened Screen(const uint8_t* bytes, size_t size, const std::string& what, int maxSide, bool& png,
                uint32_t& w, uint32_t& h) {
  if (bytes == nullptr || size == 0 || size > static_cast<size_t>(INT32_MAX)) {
    EngineLog(LogPriority::kError, "Image::Decode %s is empty", what.c_str());
    return Screened::kRefused;
  }
  png = IsPng(bytes, size);
  if (!png && !IsJpeg(bytes, size)) {
    EngineLog(LogPriority::kError, "Image::Decode %s is not a picture we can read (not PNG or JPEG)",
              what.c_str());
    return Screened::kRefused;
  }
  const bool sized = png ? PngClaimedSize(bytes, size, w, h) : JpegClaimedSize(bytes, size, w, h);
  if (sized && !SideAcceptable(w, h, std::min(maxSide, Image::kMaxSide))) {
    EngineLog(LogPriority::kError, "Image::Decode %s is larger than %d pixels a side", what.c_str(),
              std::min(maxSide, Image::kMaxSide));
    return Screened::kRefused;
  }
  if (png && !PngChunksFit(bytes, size)) {
    EngineLog(LogPriority::kError, "Image::Decode %s is cut short: it claims more than its bytes hold",
              what.c_str());
    return Screened::kRefused;
  }
  return sized ? Screened::kSized : Screened::kNoSize;
}

bool ReadPictureFile(const std::string& path, std::vector<uint8_t>& bytes) {
  const std::string full = FileUtils::Get().FullPath(path);
  if (full.empty()) {
    EngineLog(LogPriority::kError, "Image::LoadFile %s not found", path.c_str());
    return false;
  }
  bytes = FileUtils::Get().ReadBytes(full);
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
  std::vector<uint8_t> bytes;
  return ReadPictureFile(path, bytes) && Decode(bytes.data(), bytes.size(), path);
}

bool Image::ReadFileSize(const std::string& path, int& width, int& height) {
  width = height = 0;
  std::vector<uint8_t> bytes;
  if (!ReadPictureFile(path, bytes)) return false;
  bool png = false;
  uint32_t w = 0, h = 0;
  const Screened screened = Screen(bytes.data(), bytes.size(), path, kMaxSide, png, w, h);
  if (screened == Screened::kNoSize) {
    EngineLog(LogPriority::kError, "Image::Decode %s names no size in its header", path.c_str());
  }
  if (screened != Screened::kSized) return false;
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}

bool Image::Decode(const uint8_t* bytes, size_t size, const std::string& what, int maxSide) {
  *this = Image();
  bool png = false;
  uint32_t w = 0, h = 0;
  if (Screen(bytes, size, what, maxSide, png, w, h) == Screened::kRefused) return false;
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
