// KeepFile: the byte image of a save file — a 12-byte header (format version 5, payload length
// N, checksum) followed by the N payload bytes, each XORed with a mask that depends only on its
// position. The checksum is the sum of the stored (masked) bytes modulo 256. This is the one
// place stored bytes are unpacked; the game, the tools and the fuzz target all come here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class KeepFile {
 public:
  static constexpr int32_t kVersion = 5;
  static constexpr size_t kHeaderSize = 12;
  // No save file comes near this; a bigger one is refused before anything is allocated.
  static constexpr size_t kMaxFileSize = 4u << 20;

  enum class Status {
    kOk,
    kTooShort,        // fewer than 12 bytes
    kTooLarge,        // more than kMaxFileSize bytes
    kLengthRunsPast,  // N is negative or more than the bytes after the header
    kChecksum,        // the stored checksum differs from the sum of the stored bytes
  };

  struct Image {
    int32_t version = 0;
    int32_t length = 0;
    int32_t storedChecksum = 0;
    int32_t computedChecksum = 0;
    size_t trailingBytes = 0;      // bytes after the payload, ignored
    std::vector<uint8_t> payload;  // unmasked
  };

  // The mask of payload byte i: even and odd positions follow their own rule, both shifted
  // by kMaskOffset.
  static uint8_t Mask(size_t i) {
    const uint32_t half = static_cast<uint32_t>(i >> 1);
    const uint32_t rule = (i & 1) == 0 ? half * 31u : (half * 17u) ^ 0x55u;
    return static_cast<uint8_t>(rule + kMaskOffset);
  }

  // Masks the payload in place and returns the checksum of the masked bytes.
  static int32_t Mask(uint8_t* payload, size_t size);
  // Header plus masked payload for the plain payload bytes.
  static std::vector<uint8_t> Pack(const std::vector<uint8_t>& payload);
  // Splits a stored image; `image` holds whatever could be read even when the status is not kOk.
  static Status Unpack(const uint8_t* data, size_t size, Image& image);
  static const char* Describe(Status status);

 private:
  static constexpr uint32_t kMaskOffset = 0x6B;
};
