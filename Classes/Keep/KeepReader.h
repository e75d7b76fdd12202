// KeepReader: a cursor that reads little-endian fields from stored bytes. Every read checks
// the bytes left first; a read past the end returns false and leaves the cursor failed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

class KeepReader {
 public:
  KeepReader(const uint8_t* data, size_t size) : data_(data), size_(size) {}

  bool U8(uint8_t& v) { return Fixed(&v, 1); }
  bool U16(uint16_t& v) { return Unsigned(v); }
  bool I32(int32_t& v) {
    uint32_t u;
    if (!Unsigned(u)) return false;
    v = static_cast<int32_t>(u);
    return true;
  }
  bool I64(int64_t& v) {
    uint64_t u;
    if (!Unsigned(u)) return false;
    v = static_cast<int64_t>(u);
    return true;
  }
  bool F32(float& v) {
    uint32_t bits;
    if (!Unsigned(bits)) return false;
    std::memcpy(&v, &bits, sizeof v);
    return true;
  }
  // Points `out` at the next n bytes and moves past them.
  bool Take(size_t n, const uint8_t*& out) {
    if (failed_ || n > size_ - offset_) {
      failed_ = true;
      return false;
    }
    out = data_ + offset_;
    offset_ += n;
    return true;
  }
  // A stored 32-bit length: false unless it is 0 or more and that many bytes follow.
  bool Length(int32_t& n) { return I32(n) && n >= 0 && static_cast<size_t>(n) <= Remaining(); }
  // A block of bytes after its 32-bit length; false unless all of it is there.
  bool Block(const char*& data, int32_t& length) {
    const uint8_t* bytes = nullptr;
    if (!Length(length) || !Take(static_cast<size_t>(length), bytes)) return false;
    data = reinterpret_cast<const char*>(bytes);
    return true;
  }

  size_t Offset() const { return offset_; }
  size_t Remaining() const { return size_ - offset_; }
  bool Failed() const { return failed_; }

 private:
  bool Fixed(void* out, size_t n) {
    const uint8_t* bytes = nullptr;
    if (!Take(n, bytes)) return false;
    std::memcpy(out, bytes, n);
    return true;
  }
  template <typename U>
  bool Unsigned(U& v) {
    const uint8_t* bytes = nullptr;
    if (!Take(sizeof(U), bytes)) return false;
    v = 0;
    for (size_t i = 0; i < sizeof(U); ++i)
      v = static_cast<U>(v | static_cast<U>(static_cast<U>(bytes[i]) << (8 * i)));
    return true;
  }

  const uint8_t* data_;
  size_t size_;
  size_t offset_ = 0;
  bool failed_ = false;
};
