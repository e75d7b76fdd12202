// TempDir: a fresh directory under the system's temporary folder for one test, removed with
// everything in it when the object goes. `UseAsWritable` also points the file utilities'
// writable path there for the object's life.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include "Engine/assets/FileUtils.h"

class TempDir {
 public:
  explicit TempDir(bool useAsWritable = false) {
    std::string pattern = (std::filesystem::temp_directory_path() / "vx-test-XXXXXX").string();
    path_ = mkdtemp(pattern.data()) ? pattern + "/" : std::string();
    if (useAsWritable) {
      savedWritable_ = vx::FileUtils::Get().GetWritablePath();
      vx::FileUtils::Get().SetWritablePath(path_);
      restore_ = true;
    }
  }
  ~TempDir() {
    if (restore_) vx::FileUtils::Get().SetWritablePath(savedWritable_);
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  // Ends with '/'.
  const std::string& Path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + name; }

 private:
  std::string path_;
  std::string savedWritable_;
  bool restore_ = false;
};
