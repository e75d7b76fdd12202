// SafeFile.
#include "Keep/SafeFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>

#include "Base/MyDebug.h"
#include "Base/MySingleton.h"
#include "Engine/base/FileWrite.h"
#include "Keep/KeepClock.h"

namespace SafeFile {

namespace {

constexpr const char* kTempSuffix = ".tmp";
constexpr const char* kDamagedInfix = ".damaged-";
// With the unnumbered name this allows 100 set-aside files per second.
constexpr int kMaxSameSecond = 99;

// "a.bin" gives ".", "/a.bin" gives "/" and "/d/a.bin" gives "/d".
std::string DirectoryOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// "<path>.damaged-<UTC time>", unused yet; empty when every name of this second is taken.
std::string DamagedName(const std::string& path) {
  std::tm utc{};
  const std::time_t now = static_cast<std::time_t>(KeepClock::Now());
  gmtime_r(&now, &utc);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
  std::string base = path + kDamagedInfix + stamp;
  std::error_code error;
  if (!std::filesystem::exists(base, error)) return base;
  for (int n = 1; n <= kMaxSameSecond; ++n) {
    char suffix[8];
    std::snprintf(suffix, sizeof suffix, "-%02d", n);
    if (!std::filesystem::exists(base + suffix, error)) return base + suffix;
  }
  return {};
}

// Removes the oldest set-aside files of `path`, never `newest`, until `kept` are left.
void PruneSetAside(const std::string& path, const std::string& newest, size_t kept) {
  namespace fs = std::filesystem;
  // Only the file name is used, since directory entries are matched by name; files set aside for
  // other paths keep a different prefix.
  const std::string prefix = fs::path(path).filename().string() + kDamagedInfix;
  std::vector<std::string> older;  // every set-aside file but the one just made
  std::error_code error;
  for (fs::directory_iterator it(DirectoryOf(path), error); !error && it != fs::directory_iterator();
       it.increment(error)) {
    const std::string name = it->path().filename().string();
    if (name.compare(0, prefix.size(), prefix) == 0 && it->path().string() != newest)
      older.push_back(it->path().string());
  }
  // The newest file takes one of the kept places, so fewer than `kept` older ones need no pruning.
  // A `kept` of 0 removes nothing and must not reach the loop, where kept - 1 would wrap.
  if (kept == 0 || older.size() < kept) return;
  // Name order is time order; a clock set back still never removes the file just set aside.
  std::sort(older.begin(), older.end());
  // With kept 3 and four older files, i + 2 < 4 holds for 0 and 1: the two oldest go, and two plus
  // the newest remain.
  for (size_t i = 0; i + kept - 1 < older.size(); ++i) fs::remove(older[i], error);
}

}  // namespace

bool ReadAll(const std::string& path, size_t maxSize, std::vector<uint8_t>& out, bool& exists) {
  exists = false;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  exists = true;
  out.clear();
  uint8_t chunk[8192];
  bool ok = true;
  while (true) {
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ok = false;
      break;
    }
    if (n == 0) break;
    out.insert(out.end(), chunk, chunk + n);
    // Checked after appending, so an oversized file returns true with more than maxSize bytes,
    // which is how the caller recognises it. The excess is at most one chunk.
    if (out.size() > maxSize) break;
  }
  ::close(fd);
  return ok;
}

bool WriteAtomically(const std::string& path, const uint8_t* data, size_t size, bool syncToDisk) {
  vx::FileWrite file(path, {.suffix = kTempSuffix, .syncToDisk = syncToDisk});
  if (file.Write(data, size) && file.Commit()) return true;
  MySingleton<MyDebug>::GetInstance()->Log(eLogNormal, "SafeFile: %s not written (%s: %s)", path.c_str(),
                                           vx::FileWrite::StepName(file.FailedStep()),
                                           std::strerror(file.Error()));
  return false;
}

std::string SetAside(const std::string& path, size_t kept, std::string& why) {
  std::string target = DamagedName(path);
  if (target.empty()) {
    why = "too many in one second";
    return {};
  }
  if (std::rename(path.c_str(), target.c_str()) != 0) {
    // errno is read straight after the failed rename, before another call can overwrite it.
    why = std::strerror(errno);
    return {};
  }
  // Pruning waits until the move has succeeded, so a failed one costs no earlier set-aside file.
  PruneSetAside(path, target, kept);
  return target;
}

}  // namespace SafeFile
