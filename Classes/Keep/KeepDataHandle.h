// KeepDataHandle: saves one record to its file and reads it back. A save writes a temporary
// file beside the real one, flushes it to disk, renames it over the real one and flushes the
// directory, so a crash or power cut at any moment leaves either the old file or the new one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class KeepData;

class KeepDataHandle {
 public:
  // `path` is the whole path: the writable directory followed by the file name.
  KeepDataHandle(std::string path, KeepData* record);

  // False, leaving the file as it was, when the record's guard fails (logged), the file
  // cannot be written, or the record wrote a different size than it announced.
  bool Save();
  // False when the file is missing (quietly) or unreadable as a record (logged); the record
  // is untouched then. An unreadable file is renamed to a dated name beside it (logged), and
  // only the newest kKeptDamaged of those are kept.
  bool Read();
  static constexpr size_t kKeptDamaged = 3;

  // The one entry point for stored bytes: unpacks a whole file image into `record`. Any
  // damage (short, oversized, lying lengths, checksum, blocks running past their bytes) logs
  // "[Error] User override save data!" and leaves the record untouched.
  static bool Load(const uint8_t* data, size_t size, KeepData& record, const char* origin);
  // The file image of the record: header and masked payload. Empty when the record's size
  // and writing disagree.
  static std::vector<uint8_t> Encode(KeepData& record);

  // Whether a save waits for the disk (on by default; benchmarks measure both).
  void SetSyncToDisk(bool on) { syncToDisk_ = on; }
  const std::string& GetPath() const { return path_; }

 private:
  void SetAside() const;

  std::string path_;
  KeepData* record_;  // not owned
  bool syncToDisk_ = true;
};
