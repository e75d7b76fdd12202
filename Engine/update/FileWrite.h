// FileWrite: writes a file under a temporary name ("<path>.part") and puts it in place by
// rename only when Commit succeeds, so a reader never meets a half-written file. The temporary
// file is opened without following links; a write that is not committed leaves nothing behind.
#pragma once

#include <cstddef>
#include <string>

namespace vx {

class FileWrite {
 public:
  static constexpr const char* kPartSuffix = ".part";

  explicit FileWrite(std::string path);
  ~FileWrite();
  FileWrite(const FileWrite&) = delete;
  FileWrite& operator=(const FileWrite&) = delete;

  bool IsOpen() const { return fd_ >= 0; }
  bool Write(const void* data, size_t size);
  // Flushes to disk and renames over `path`; false (and nothing in place) on any failure.
  bool Commit();

  // The whole of `size` bytes at `path` at once.
  static bool WriteWhole(const std::string& path, const void* data, size_t size);

 private:
  std::string path_;
  std::string part_;
  int fd_ = -1;
};

}  // namespace vx
