// KeepDataHandle: the save and read procedures of a record file.
#include "Keep/KeepDataHandle.h"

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
#include "Keep/KeepClock.h"
#include "Keep/KeepData.h"
#include "Keep/KeepFile.h"
#include "Keep/KeepReader.h"
#include "Keep/KeepWriter.h"

namespace {

constexpr const char* kTempSuffix = ".tmp";
// A damaged file is kept beside the real one as "<name>.damaged-YYYYMMDD-HHMMSS" (UTC); names
// of one second get "-01", "-02", ... so that name order stays the order they were set aside.
constexpr const char* kDamagedInfix = ".damaged-";
constexpr int kMaxSameSecond = 99;

bool WriteAll(int fd, const uint8_t* data, size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

std::string DirectoryOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// The whole file, or false when it is missing, unreadable or larger than any save file.
bool ReadFileBytes(const std::string& path, std::vector<uint8_t>& out, bool& exists) {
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
    if (out.size() > KeepFile::kMaxFileSize) break;  // Load refuses it; stop reading
  }
  ::close(fd);
  return ok;
}

}  // namespace

KeepDataHandle::KeepDataHandle(std::string path, KeepData* record)
    : path_(std::move(path)), record_(record) {}

std::vector<uint8_t> KeepDataHandle::Encode(KeepData& record) {
  const int size = record.GetMemorySize();
  if (size < 0) return {};
  std::vector<uint8_t> payload(static_cast<size_t>(size), 0);
  KeepWriter cursor(payload.data(), payload.size());
  record.Save(cursor);
  if (cursor.Failed() || cursor.Offset() != payload.size()) return {};
  return KeepFile::Pack(payload);
}

bool KeepDataHandle::Save() {
  if (!record_->Check()) {
    MySingleton<MyDebug>::GetInstance()->Error(eResultKeep, "KeepDataHandle::Save check fail");
    return false;
  }
  const std::vector<uint8_t> bytes = Encode(*record_);
  if (bytes.empty()) {
    MySingleton<MyDebug>::GetInstance()->Error(eResultKeep, "KeepDataHandle::Save size mismatch %s",
                                               path_.c_str());
    return false;
  }
  return WriteAtomically(bytes);
}

bool KeepDataHandle::WriteAtomically(const std::vector<uint8_t>& bytes) const {
  const std::string temp = path_ + kTempSuffix;
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  bool ok = WriteAll(fd, bytes.data(), bytes.size());
  if (ok && syncToDisk_) ok = ::fsync(fd) == 0;
  ok = (::close(fd) == 0) && ok;
  if (ok) ok = std::rename(temp.c_str(), path_.c_str()) == 0;
  if (!ok) {
    ::unlink(temp.c_str());
    return false;
  }
  if (syncToDisk_) {
    // The rename itself must reach the disk, or a power cut could bring back the old name.
    const int dir = ::open(DirectoryOf(path_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
      ::fsync(dir);
      ::close(dir);
    }
  }
  return true;
}

bool KeepDataHandle::Read() {
  std::vector<uint8_t> bytes;
  bool exists = false;
  bool loaded = false;
  if (ReadFileBytes(path_, bytes, exists)) {
    loaded = Load(bytes.data(), bytes.size(), *record_, path_.c_str());
  } else if (exists) {
    MySingleton<MyDebug>::GetInstance()->Error(eResultKeep, "[Error] User override save data!");
  }
  // The next save would replace the damaged file; whatever could still be recovered from it
  // is moved out of the way first.
  if (!loaded && exists) SetAside();
  return loaded;
}

std::string KeepDataHandle::DamagedName() const {
  std::tm utc{};
  const std::time_t now = static_cast<std::time_t>(KeepClock::Now());
  gmtime_r(&now, &utc);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
  std::string base = path_ + kDamagedInfix + stamp;
  std::error_code error;
  if (!std::filesystem::exists(base, error)) return base;
  for (int n = 1; n <= kMaxSameSecond; ++n) {
    char suffix[8];
    std::snprintf(suffix, sizeof suffix, "-%02d", n);
    if (!std::filesystem::exists(base + suffix, error)) return base + suffix;
  }
  return {};
}

void KeepDataHandle::SetAside() const {
  MyDebug* debug = MySingleton<MyDebug>::GetInstance();
  const std::string target = DamagedName();
  if (target.empty() || std::rename(path_.c_str(), target.c_str()) != 0) {
    debug->Warn(eResultKeep, "KeepDataHandle::Read %s is damaged and could not be set aside: %s",
                path_.c_str(), target.empty() ? "too many in one second" : std::strerror(errno));
    return;
  }
  debug->Warn(eResultKeep, "KeepDataHandle::Read %s is damaged; kept as %s", path_.c_str(), target.c_str());
  PruneSetAside(target);
}

void KeepDataHandle::PruneSetAside(const std::string& newest) const {
  namespace fs = std::filesystem;
  const std::string prefix = fs::path(path_).filename().string() + kDamagedInfix;
  std::vector<std::string> older;  // every set-aside file but the one just made
  std::error_code error;
  for (fs::directory_iterator it(DirectoryOf(path_), error); !error && it != fs::directory_iterator();
       it.increment(error)) {
    const std::string name = it->path().filename().string();
    if (name.compare(0, prefix.size(), prefix) == 0 && it->path().string() != newest)
      older.push_back(it->path().string());
  }
  if (older.size() < kKeptDamaged) return;
  // Name order is time order; a clock set back still never removes the file just set aside.
  std::sort(older.begin(), older.end());
  for (size_t i = 0; i + kKeptDamaged - 1 < older.size(); ++i) fs::remove(older[i], error);
}

bool KeepDataHandle::Load(const uint8_t* data, size_t size, KeepData& record, const char* origin) {
  MyDebug* debug = MySingleton<MyDebug>::GetInstance();
  KeepFile::Image image;
  const KeepFile::Status status = KeepFile::Unpack(data, size, image);
  if (status != KeepFile::Status::kOk) {
    debug->Log(eLogNormal, "KeepDataHandle::Read %s: %s", origin, KeepFile::Describe(status));
    debug->Error(eResultKeep, "[Error] User override save data!");
    return false;
  }
  KeepReader cursor(image.payload.data(), image.payload.size());
  if (!record.Read(image.version, cursor)) {
    debug->Log(eLogNormal, "KeepDataHandle::Read %s: a block runs past the payload", origin);
    debug->Error(eResultKeep, "[Error] User override save data!");
    return false;
  }
  return true;
}
