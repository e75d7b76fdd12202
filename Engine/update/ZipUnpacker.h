// ZipUnpacker: unpacks a downloaded archive into a folder, refusing the whole archive when any
// entry would leave the folder (see ContentPath), is a symbolic link, is encrypted, or when the
// bytes it would write pass the bounds — counted as they are written, so a header that lies
// about its sizes gains nothing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vx {

class ZipUnpacker {
 public:
  struct Limits {
    uint64_t maxEntryBytes = 0;
    uint64_t maxTotalBytes = 0;
    size_t maxEntries = 20000;
  };

  // Writes the files of `zipPath` under `root` (ending in '/'); on failure removes what it
  // wrote and says why in `error`. `written` gets the bytes written, kept on success.
  static bool Unpack(const std::string& zipPath, const std::string& root, const Limits& limits,
                     uint64_t& written, std::string& error);
};

}  // namespace vx
