// ServiceOutbox: the reports (calls that change the server's copy of the profile) that have not
// had a usable reply yet, in the order they were made, kept in a file of the writable directory.
// A report enters before it is first sent and leaves only when its reply is usable, so neither a
// failing network nor a crash or kill loses one; each goes out again with its own idempotency key
// ("<install id>.<report number>", outside the body) so that a server that applied it already
// answers with its first reply instead of applying it twice. The file's format is in
// docs/formats/outbox.md.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

class ServiceOutbox {
 public:
  struct Entry {
    uint64_t number = 0;  // the report number of the idempotency key
    int32_t sid = 0;
    int32_t uid = 0;            // the request number inside the body
    std::vector<uint8_t> body;  // the request body exactly as first sent
  };
  struct Contents {
    std::string installId;
    uint64_t nextNumber = 0;
    std::deque<Entry> entries;
  };
  enum class Status { kOk, kDamaged };

  static constexpr size_t kMaxEntries = 4096;
  static constexpr size_t kMaxBody = 16384;  // the service work buffer
  static constexpr size_t kInstallIdLength = 24;

  // The outbox of the file at `path` (read by Load).
  explicit ServiceOutbox(std::string path);

  // Reads the file. A missing file is an empty outbox with a new install id; a damaged one is
  // moved aside (logged) and the entries read before the damage are kept and written anew.
  void Load();
  const std::string& Path() const { return path_; }

  const std::string& InstallId() const { return contents_.installId; }
  const std::deque<Entry>& Entries() const { return contents_.entries; }
  bool Empty() const { return contents_.entries.empty(); }
  // The key of entry `number`.
  std::string Key(uint64_t number) const;

  // Appends a report and saves the file: its number. None (logged) when the outbox is full or the
  // body too large; the report is then sent once, unkept.
  std::optional<uint64_t> Add(int32_t sid, int32_t uid, std::vector<uint8_t> body);
  // Removes the entry and saves the file; false when there is none.
  bool Remove(uint64_t number);
  // The number the next report will get: every entry kept so far has a smaller one.
  uint64_t NextNumber() const { return contents_.nextNumber; }
  // Removes every entry numbered below `end` and saves the file: the removed entries.
  std::vector<Entry> RemoveBefore(uint64_t end);

  // The file's bytes, and their reading: the entries up to the first damaged one.
  static std::vector<uint8_t> Encode(const Contents& contents);
  static Status Decode(const uint8_t* data, size_t size, Contents& out);

 private:
  void Save() const;

  std::string path_;
  Contents contents_;
};
