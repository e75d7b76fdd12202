// KeepWriter: a cursor that writes little-endian fields into a fixed byte buffer. Writing past
// the end writes nothing and marks the cursor failed, so a block whose size and writing
// disagree can never overrun the buffer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

class KeepWriter {
 public:
  KeepWriter(uint8_t* data, size_t size) : data_(data), size_(size) {}

  void U8(uint8_t v) { Bytes(&v, 1); }
  void U16(uint16_t v) { Unsigned(v, 2); }
  void I32(int32_t v) { Unsigned(static_cast<uint32_t>(v), 4); }
  void I64(int64_t v) { Unsigned(static_cast<uint64_t>(v), 8); }
  void F32(float v) {
    uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    Unsigned(bits, 4);
  }
  void Bytes(const void* bytes, size_t n) {
    if (n > size_ - offset_) {
      failed_ = true;
      return;
    }
    if (n != 0) std::memcpy(data_ + offset_, bytes, n);
    offset_ += n;
  }

  // A block of bytes after its 32-bit length.
  void Block(const std::string& bytes) {
    I32(static_cast<int32_t>(bytes.size()));
    Bytes(bytes.data(), bytes.size());
  }

  size_t Offset() const { return offset_; }
  bool Failed() const { return failed_; }

 private:
  void Unsigned(uint64_t v, int width) {
    uint8_t bytes[8];
    for (int i = 0; i < width; ++i) bytes[i] = static_cast<uint8_t>(v >> (8 * i));
    Bytes(bytes, static_cast<size_t>(width));
  }

  uint8_t* data_;
  size_t size_;
  size_t offset_ = 0;
  bool failed_ = false;
};
