// ReadWholeFile: open, check the kind of what was opened, read to the end.
#include "Engine/base/FileRead.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace vx {

bool ReadWholeFile(const std::string& path, std::string& out) {
  out.clear();
  // Opened without blocking, so that a pipe named where a file was expected cannot hang the
  // open; the kind is checked on what was opened, not on the name beforehand.
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return false;
  struct stat info {};
  bool ok = fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
  if (ok) out.reserve(static_cast<size_t>(info.st_size));
  char chunk[1 << 16];
  while (ok) {
    const ssize_t got = read(fd, chunk, sizeof chunk);
    if (got > 0) {
      out.append(chunk, static_cast<size_t>(got));
    } else if (got == 0) {
      break;
    } else if (errno != EINTR) {
      ok = false;
    }
  }
  close(fd);
  if (!ok) out.clear();
  return ok;
}

}  // namespace vx
