// ContentPath: the one rule for a relative path that a manifest or an archive names. A path is
// taken only when, read on any system, it stays inside the storage folder: plain '/'-separated
// components of letters, digits and ". _ -" (spaces inside), none empty, ".", ".." or a
// device name, no drive letter, no backslash, no leading '/', and not one of the updater's own
// names ("project.manifest", ".update").
#pragma once

#include <string>
#include <string_view>

namespace vx {

class ContentPath {
 public:
  static constexpr size_t kMaxLength = 240;
  static constexpr size_t kMaxComponents = 16;

  static bool IsSafe(std::string_view path);
  // `root` (ending in '/') + `path`, or empty when `path` is not safe.
  static std::string Inside(const std::string& root, std::string_view path);
  // False when any existing component of `path` below `root` is a symbolic link or not a
  // directory where one is needed, so a planted link cannot lead a write outside `root`.
  static bool HasNoLinks(const std::string& root, std::string_view path);
};

}  // namespace vx
