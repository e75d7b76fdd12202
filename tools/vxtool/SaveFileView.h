// SaveFileView: what the save tools read from one save file — its header, whether the game
// would accept it, the decoded record, and where each block starts and how long it is.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Keep/KeepFile.h"
#include "Keep/MyRoleKeep.h"
#include "Keep/MySetKeep.h"

namespace vxtool {

struct SaveFileView {
  enum class Kind { kProfile, kSettings };
  struct Block {
    std::string name;
    size_t offset = 0;  // in the payload
    size_t length = 0;  // bytes, its length field included
    bool complete = false;
  };

  // Reads the file; false (with `error`) only when it cannot be read at all.
  bool Open(const std::string& path, std::string& error);

  Kind kind = Kind::kProfile;
  std::vector<uint8_t> bytes;
  KeepFile::Status status = KeepFile::Status::kOk;
  KeepFile::Image image;
  std::vector<Block> blocks;
  size_t unreadBytes = 0;  // payload bytes after the last block
  // The game's own reader: true when the game would load the file.
  bool accepted = false;
  std::unique_ptr<MyRoleKeep> profile;
  std::unique_ptr<MySetKeep> settings;

 private:
  void WalkProfile();
  void WalkSettings();
};

}  // namespace vxtool
