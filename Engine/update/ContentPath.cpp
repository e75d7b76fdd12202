// ContentPath.
#include "Engine/update/ContentPath.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cctype>

namespace vx {

namespace {

// Names a Windows file system maps to devices, with or without an extension.
constexpr std::array<std::string_view, 22> kDevices = {
    "CON",  "PRN",  "AUX",  "NUL",  "COM1", "COM2", "COM3", "COM4", "COM5", "COM6", "COM7",
    "COM8", "COM9", "LPT1", "LPT2", "LPT3", "LPT4", "LPT5", "LPT6", "LPT7", "LPT8", "LPT9"};

// Compares only the part before the first dot and ignores case: "con.txt" has the stem "con" and
// matches CON, while "console" differs in length and passes.
bool IsDevice(std::string_view component) {
  const std::string_view stem = component.substr(0, component.find('.'));
  return std::any_of(kDevices.begin(), kDevices.end(), [stem](std::string_view device) {
    return stem.size() == device.size() &&
           std::equal(stem.begin(), stem.end(), device.begin(),
                      [](char a, char b) { return std::toupper(static_cast<unsigned char>(a)) == b; });
  });
}

// The ranges are spelled out so that the answer does not depend on the locale; a backslash, a
// colon and every byte above 127 fail.
bool IsPlain(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
         c == '-' || c == ' ';
}

bool IsSafeComponent(std::string_view component) {
  if (component.empty() || component == "." || component == "..") return false;
  // Windows drops trailing dots and spaces from a name, so "a." there would open the file "a".
  if (component.front() == ' ' || component.back() == ' ' || component.back() == '.') return false;
  if (!std::all_of(component.begin(), component.end(), IsPlain)) return false;
  return !IsDevice(component);
}

}  // namespace

bool ContentPath::IsSafe(std::string_view path) {
  if (path.empty() || path.size() > kMaxLength) return false;
  size_t components = 0;
  size_t start = 0;
  while (true) {
    const size_t slash = path.find('/', start);
    const std::string_view component =
        path.substr(start, slash == std::string_view::npos ? slash : slash - start);
    // The empty component is how a stray slash is caught: "/a", "a//b" and "a/" each yield one and
    // are refused.
    if (!IsSafeComponent(component) || ++components > kMaxComponents) return false;
    // Only the first component is compared, because the updater's own names lie directly under the
    // root; "ui/project.manifest" is allowed.
    if (components == 1 && (component == "project.manifest" || component == ".update")) return false;
    if (slash == std::string_view::npos) return true;
    start = slash + 1;
  }
}

std::string ContentPath::Inside(const std::string& root, std::string_view path) {
  if (!IsSafe(path)) return {};
  return root + std::string(path);
}

// Walks down from the root one component at a time: for "ui/a.png" it looks at root + "ui", then
// at root + "ui/a.png". The root itself is not examined.
bool ContentPath::HasNoLinks(const std::string& root, std::string_view path) {
  if (!IsSafe(path)) return false;
  std::string at = root;
  size_t start = 0;
  while (start <= path.size()) {
    const size_t slash = path.find('/', start);
    const bool last = slash == std::string_view::npos;
    at += std::string(path.substr(start, last ? std::string_view::npos : slash - start));
    struct stat info {};
    // lstat describes a link itself instead of what it points to, which stat would do.
    if (lstat(at.c_str(), &info) != 0) return true;  // nothing there yet: nothing to follow
    if (S_ISLNK(info.st_mode)) return false;
    // An existing target must be a regular file, so a folder in the place of a file is refused as
    // well.
    if (last) return S_ISREG(info.st_mode);
    if (!S_ISDIR(info.st_mode)) return false;
    at += '/';
    start = slash + 1;
  }
  return true;
}

}  // namespace vx
