// File utilities on std::filesystem.
#include "Engine/assets/FileUtils.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "Engine/base/FileRead.h"
#include "Engine/base/Log.h"

namespace vx {

namespace fs = std::filesystem;

namespace {

// Resolves content names to files by trying an ordered list of root directories, and keeps a
// separate writable directory. Text and byte reads both go through FullPath, so a name that
// resolves nowhere reads as empty. Roots and the writable path normally end in '/', which lets a
// lookup join root and name by plain concatenation.
std::string WithSlash(std::string path) {
  if (!path.empty() && path.back() != '/') path += '/';
  return path;
}

// Search paths are kept absolute: a name the utilities resolved once is then absolute too, so
// resolving it again (a picture path handed on to the decoder) finds the same file.
std::string AbsoluteRoot(const std::string& path) {
  // An empty root stays empty, so its candidates are the bare names, looked up from the working
  // directory.
  if (path.empty()) return path;
  std::error_code ec;
  const fs::path absolute = fs::absolute(path, ec);
  return WithSlash(ec ? path : absolute.lexically_normal().string());
}

// Compares whole components: "a/../b.png" has a parent step, "a..b.png" has none.
bool HasParentStep(const fs::path& path) {
  for (const fs::path& part : path) {
    if (part == "..") return true;
  }
  return false;
}

bool IsRegularFile(const std::string& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

std::string DefaultWritablePath() {
  // A variable that is set but empty counts as unset and falls through to the next choice, ending
  // at the working directory.
  if (const char* data = std::getenv("XDG_DATA_HOME"); data != nullptr && *data != '\0') {
    return WithSlash(data) + "vantorix/";
  }
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
    return WithSlash(home) + ".local/share/vantorix/";
  }
  return "./";
}

}  // namespace

FileUtils& FileUtils::Get() {
  static FileUtils instance;
  return instance;
}

FileUtils::FileUtils() : writablePath_(DefaultWritablePath()) {}

void FileUtils::SetSearchPaths(const std::vector<std::string>& paths) {
  searchPaths_.clear();
  for (const std::string& path : paths) AddSearchPath(path);
}

void FileUtils::AddSearchPath(const std::string& path) {
  searchPaths_.push_back(AbsoluteRoot(path));
}

void FileUtils::AddSearchPathFront(const std::string& path) {
  searchPaths_.insert(searchPaths_.begin(), AbsoluteRoot(path));
}

std::string FileUtils::FullPath(const std::string& name) const {
  if (name.empty()) return {};
  const fs::path path(name);
  if (path.is_absolute()) return IsRegularFile(name) ? name : std::string();
  if (HasParentStep(path)) {
    EngineLog(LogPriority::kWarn, "FileUtils::FullPath refuses \"%s\"", name.c_str());
    return {};
  }
  // The first match wins, so a root added at the front hides files of the same name in later
  // roots.
  for (const std::string& root : searchPaths_) {
    std::string candidate = root + name;
    if (IsRegularFile(candidate)) return candidate;
  }
  return {};
}

bool FileUtils::IsFile(const std::string& name) const {
  return !FullPath(name).empty();
}

bool FileUtils::ReadWhole(const std::string& name, std::string& out) const {
  // Cleared before the lookup, so a name that is not found leaves no earlier text in `out`.
  out.clear();
  const std::string path = FullPath(name);
  return !path.empty() && ReadWholeFile(path, out);
}

std::string FileUtils::ReadText(const std::string& name) const {
  std::string text;
  ReadWhole(name, text);
  return text;
}

std::vector<uint8_t> FileUtils::ReadBytes(const std::string& name) const {
  std::string text;
  ReadWhole(name, text);
  return std::vector<uint8_t>(text.begin(), text.end());
}

void FileUtils::SetWritablePath(const std::string& path) {
  writablePath_ = WithSlash(path.empty() ? "./" : path);
}

bool FileUtils::CreateDirectory(const std::string& path) {
  std::error_code ec;
  // create_directories returns false for a directory that already exists, so the answer comes from
  // is_directory instead.
  fs::create_directories(path, ec);
  return fs::is_directory(path, ec);
}

bool FileUtils::RemoveDirectory(const std::string& path) {
  if (path.empty()) return false;
  std::error_code ec;
  fs::remove_all(path, ec);
  // A directory that was never there also counts as removed.
  return !fs::exists(path, ec);
}

}  // namespace vx
