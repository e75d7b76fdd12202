// Sha256: the checksum of downloaded content, as 64 lower-case hexadecimal digits.
#pragma once

#include <cstddef>
#include <string>

namespace vx {

class Sha256 {
 public:
  static std::string Hex(const void* data, size_t size);
  // The checksum of a whole file; false when it cannot be read.
  static bool FileHex(const std::string& path, std::string& out);
};

}  // namespace vx
