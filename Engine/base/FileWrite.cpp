// FileWrite.
#include "Engine/base/FileWrite.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace vx {

namespace {

FileWrite::FaultInjector& Injector() {
  static FileWrite::FaultInjector injector;
  return injector;
}

// The errno a test made `step` fail with, or 0.
int InjectedFault(FileWrite::Step step, const std::string& path) {
  const FileWrite::FaultInjector& injector = Injector();
  return injector ? injector(step, path) : 0;
}

// Runs one step: false with errno set when it failed or a test made it fail.
template <typename Run>
bool Attempt(FileWrite::Step step, const std::string& path, Run&& run) {
  if (const int fault = InjectedFault(step, path)) {
    errno = fault;
    return false;
  }
  return run();
}

std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

const char* FileWrite::StepName(Step step) {
  switch (step) {
    case Step::kOpen:
      return "open";
    case Step::kWrite:
      return "write";
    case Step::kSync:
      return "sync";
    case Step::kClose:
      return "close";
    case Step::kRename:
      return "rename";
  }
  return "?";
}

void FileWrite::InjectFaults(FaultInjector fault) {
  Injector() = std::move(fault);
}

FileWrite::FileWrite(std::string path, Options options)
    : path_(std::move(path)), part_(path_ + options.suffix), options_(options) {
  // A leftover of a crash goes; O_EXCL then refuses anything put in its place meanwhile.
  unlink(part_.c_str());
  const mode_t mode = options_.ownerOnly ? 0600 : 0644;
  const bool opened = Attempt(Step::kOpen, part_, [&] {
    fd_ = open(part_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    return fd_ >= 0 && (!options_.ownerOnly || fchmod(fd_, 0600) == 0);
  });
  if (!opened) Fail(Step::kOpen);
}

FileWrite::~FileWrite() {
  if (fd_ < 0) return;
  close(fd_);
  std::remove(part_.c_str());
}

bool FileWrite::Fail(Step step) {
  failedStep_ = step;
  error_ = errno;
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
  std::remove(part_.c_str());
  return false;
}

bool FileWrite::Write(const void* data, size_t size) {
  if (fd_ < 0) return false;
  const char* at = static_cast<const char*>(data);
  const bool wrote = Attempt(Step::kWrite, part_, [&] {
    while (size > 0) {
      const ssize_t n = write(fd_, at, size);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return false;
      at += n;
      size -= static_cast<size_t>(n);
    }
    return true;
  });
  return wrote || Fail(Step::kWrite);
}

bool FileWrite::Commit() {
  if (fd_ < 0) return false;
  if (options_.syncToDisk && !Attempt(Step::kSync, part_, [&] { return fsync(fd_) == 0; }))
    return Fail(Step::kSync);
  // A failed close can be the first word of a full disk; it spoils the write either way.
  const int fd = fd_;
  fd_ = -1;
  const bool closed = close(fd) == 0;
  if (!closed || !Attempt(Step::kClose, part_, [] { return true; })) return Fail(Step::kClose);
  if (!Attempt(Step::kRename, path_, [&] { return std::rename(part_.c_str(), path_.c_str()) == 0; }))
    return Fail(Step::kRename);
  if (options_.syncToDisk) {
    // The rename itself must reach the disk, or a power cut could bring back the old name.
    const int folder = open(FolderOf(path_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
      fsync(folder);
      close(folder);
    }
  }
  return true;
}

bool FileWrite::WriteWhole(const std::string& path, const void* data, size_t size, Options options) {
  FileWrite file(path, options);
  return file.Write(data, size) && file.Commit();
}

}  // namespace vx
