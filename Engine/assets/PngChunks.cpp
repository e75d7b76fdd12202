#include "Engine/assets/PngChunks.h"

#include <cstdint>
#include <cstring>

namespace vx {

namespace {

constexpr size_t kSignature = 8;
constexpr size_t kChunkFrame = 12;                // length, type and CRC around the data
constexpr uint32_t kMaxChunkLength = 0x7FFFFFFF;  // the format's own limit
constexpr uint64_t kBestDeflateRatio = 1032;
constexpr uint64_t kStreamOverhead = 64;  // zlib's header and check value, a final empty block

uint32_t ReadBigEndian32(const uint8_t* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

// The fewest bytes the pixels of the header at `ihdr` (its data) inflate to, whatever the
// interlacing; 0 when the header is not one we can read (the decoder then refuses it).
uint64_t LeastPixelBytes(const uint8_t* ihdr) {
  const uint64_t width = ReadBigEndian32(ihdr);
  const uint64_t height = ReadBigEndian32(ihdr + 4);
  const uint64_t depth = ihdr[8];
  uint64_t channels = 0;
  switch (ihdr[9]) {
    case 0:
    case 3:
      channels = 1;
      break;
    case 2:
      channels = 3;
      break;
    case 4:
      channels = 2;
      break;
    case 6:
      channels = 4;
      break;
    default:
      return 0;
  }
  if (depth > 16) return 0;
  if (height != 0 && width > UINT64_MAX / 64 / height) return UINT64_MAX;  // 64: 4 channels of 16 bits
  return width * height * channels * depth / 8;
}

}  // namespace

bool PngChunksFit(const uint8_t* bytes, size_t size) {
  uint64_t pixelBytes = 0;
  uint64_t compressed = 0;
  for (size_t at = kSignature; at + kChunkFrame <= size;) {
    const uint32_t length = ReadBigEndian32(bytes + at);
    if (length > kMaxChunkLength || length > size - at - kChunkFrame) return false;
    const uint8_t* type = bytes + at + 4;
    if (at == kSignature && length == 13 && std::memcmp(type, "IHDR", 4) == 0) {
      pixelBytes = LeastPixelBytes(bytes + at + 8);
    } else if (std::memcmp(type, "IDAT", 4) == 0) {
      compressed += length;
    } else if (std::memcmp(type, "IEND", 4) == 0) {
      break;
    }
    at += kChunkFrame + length;
  }
  return pixelBytes <= (compressed + kStreamOverhead) * kBestDeflateRatio;
}

}  // namespace vx
