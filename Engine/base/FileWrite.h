// FileWrite: writes a file under a temporary name beside it and puts it in place by rename only
// when Commit succeeds, so a reader never meets a half-written file and a crash, a kill or a full
// disk at any moment leaves the old file or the new one. The temporary file is made anew (never
// through a link left in its place); a write that is not committed leaves nothing behind.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace vx {

class FileWrite {
 public:
  static constexpr const char* kPartSuffix = ".part";
  struct Options {
    const char* suffix = kPartSuffix;  // of the temporary name
    bool syncToDisk = true;            // flush the file and, after the rename, its folder
    bool ownerOnly = false;            // readable by its owner only, whatever the umask
  };
  // The steps of a write, in order.
  enum class Step { kOpen, kWrite, kSync, kClose, kRename };
  static const char* StepName(Step step);

  // For tests of a full disk or a read-only folder: `fault` is asked before each step of every
  // write and returns the errno that step fails with, or 0 to let it run. An empty function (the
  // default) injects nothing.
  using FaultInjector = std::function<int(Step step, const std::string& path)>;
  static void InjectFaults(FaultInjector fault);

  explicit FileWrite(std::string path) : FileWrite(std::move(path), Options{}) {}
  FileWrite(std::string path, Options options);
  ~FileWrite();
  FileWrite(const FileWrite&) = delete;
  FileWrite& operator=(const FileWrite&) = delete;

  bool IsOpen() const { return fd_ >= 0; }
  bool Write(const void* data, size_t size);
  // Flushes to disk and renames over the path; false (and nothing in place) on any failure.
  bool Commit();
  // After a failure: the step that failed and its errno.
  Step FailedStep() const { return failedStep_; }
  int Error() const { return error_; }

  // The whole of `size` bytes at `path` at once.
  static bool WriteWhole(const std::string& path, const void* data, size_t size) {
    return WriteWhole(path, data, size, Options{});
  }
  static bool WriteWhole(const std::string& path, const void* data, size_t size, Options options);

 private:
  bool Fail(Step step);

  std::string path_;
  std::string part_;
  Options options_;
  int fd_ = -1;
  Step failedStep_ = Step::kOpen;
  int error_ = 0;
};

}  // namespace vx
