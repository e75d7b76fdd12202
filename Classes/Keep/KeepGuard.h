// KeepGuard: the guard value of a block's contents — a salted 32-bit FNV-1a hash. It only has
// to change whenever the contents change without the block being told.
#pragma once

#include <cstddef>
#include <cstdint>

namespace KeepGuard {

inline constexpr uint32_t kSalt = 0x9E3779B9u;

inline int32_t Hash(const void* data, size_t size, uint32_t seed = 2166136261u) {
  const auto* bytes = static_cast<const uint8_t*>(data);
  uint32_t h = seed ^ kSalt;
  for (size_t i = 0; i < size; ++i) {
    h ^= bytes[i];
    h *= 16777619u;
  }
  return static_cast<int32_t>(h);
}

}  // namespace KeepGuard
