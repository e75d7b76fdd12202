// FileWrite.
#include "Engine/update/FileWrite.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace vx {

FileWrite::FileWrite(std::string path) : path_(std::move(path)), part_(path_ + kPartSuffix) {
  fd_ = open(part_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
}

// An open descriptor here means Commit was not reached, so the temporary file goes; Commit sets
// fd_ to -1, which makes this a no-op.
FileWrite::~FileWrite() {
  if (fd_ < 0) return;
  close(fd_);
  std::remove(part_.c_str());
}

bool FileWrite::Write(const void* data, size_t size) {
  const char* at = static_cast<const char*>(data);
  while (fd_ >= 0 && size > 0) {
    // A call may take fewer bytes than asked, so the loop advances by what was taken.
    const ssize_t wrote = write(fd_, at, size);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) return false;
    at += wrote;
    size -= static_cast<size_t>(wrote);
  }
  return fd_ >= 0;
}

bool FileWrite::Commit() {
  if (fd_ < 0) return false;
  // Flushing comes before the rename, or a crash could leave the final name on incomplete data.
  const bool flushed = fsync(fd_) == 0;
  const bool closed = close(fd_) == 0;
  fd_ = -1;
  if (flushed && closed && std::rename(part_.c_str(), path_.c_str()) == 0) return true;
  std::remove(part_.c_str());
  return false;
}

bool FileWrite::WriteWhole(const std::string& path, const void* data, size_t size) {
  FileWrite file(path);
  // Commit does not know of a failed Write, so it must be skipped after one.
  return file.Write(data, size) && file.Commit();
}

}  // namespace vx
