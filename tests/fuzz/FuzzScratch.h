// A scratch folder for fuzz targets whose parser reads files: made once per process under the
// system's temporary folder and reused by every input, so a run leaves one small folder behind.
#pragma once

#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace fuzz {

inline const std::string& ScratchDir() {
  static const std::string dir = [] {
    std::string path = (std::filesystem::temp_directory_path() / "vx-fuzz-XXXXXX").string();
    if (mkdtemp(path.data()) == nullptr) __builtin_trap();
    return path;
  }();
  return dir;
}

// Writes `size` bytes to `name` below the scratch folder (folders made as needed) and returns
// the file's full path.
inline std::string WriteScratch(const std::string& name, const uint8_t* data, size_t size) {
  const std::filesystem::path path = std::filesystem::path(ScratchDir()) / name;
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  if (!out) __builtin_trap();
  return path.string();
}

}  // namespace fuzz
