// FileUtils: where the game finds its content and keeps its own files. Content is looked up by
// a relative name ("Data/Level.json") in an ordered list of search paths, so that the
// content-update directory can be put ahead of the packaged content; the writable directory
// holds the save files and the downloaded content.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vx {

class FileUtils {
 public:
  static FileUtils& Get();

  // Search paths are directories; each is stored with a trailing '/'.
  void SetSearchPaths(const std::vector<std::string>& paths);
  void AddSearchPath(const std::string& path);
  void AddSearchPathFront(const std::string& path);
  const std::vector<std::string>& GetSearchPaths() const { return searchPaths_; }

  // The first existing file for `name`: an absolute name is taken as it is; a relative one is
  // tried in every search path in order. Empty when nothing is found or the name is refused
  // (a relative name with a ".." component, which would step out of the content).
  std::string FullPath(const std::string& name) const;
  bool IsFile(const std::string& name) const;
  // The whole file; a missing or unreadable file yields empty text.
  std::string ReadText(const std::string& name) const;
  std::vector<uint8_t> ReadBytes(const std::string& name) const;

  // The directory the game may write to; always ends with '/'.
  void SetWritablePath(const std::string& path);
  const std::string& GetWritablePath() const { return writablePath_; }

  // Creates the directory and its missing parents; true when it exists afterwards.
  static bool CreateDirectory(const std::string& path);
  // Removes the directory and everything in it; true when it is gone afterwards.
  static bool RemoveDirectory(const std::string& path);

 private:
  FileUtils();
  bool ReadWhole(const std::string& name, std::string& out) const;

  std::vector<std::string> searchPaths_;
  std::string writablePath_;
};

}  // namespace vx
