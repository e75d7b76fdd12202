// ServiceOutbox.
#include "Service/ServiceOutbox.h"

#include <zlib.h>

#include <cstring>
#include <random>

#include "Base/MyDebug.h"
#include "Base/MySingleton.h"
#include "Keep/SafeFile.h"

namespace {

constexpr char kMagic[4] = {'V', 'X', 'O', 'B'};
constexpr uint16_t kVersion = 1;
constexpr size_t kMinIdLength = 8;
constexpr size_t kMaxIdLength = 64;
constexpr size_t kEntryFixed = 8 + 4 + 4 + 4;  // number, sid, uid, body length
constexpr size_t kKeptDamaged = 3;
constexpr size_t kMaxFileSize = 4 + 2 + 1 + kMaxIdLength + 8 + 4 +
                                ServiceOutbox::kMaxEntries * (kEntryFixed + ServiceOutbox::kMaxBody + 4);

void PutLE(std::vector<uint8_t>& out, uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

uint32_t Crc(const uint8_t* data, size_t size) {
  return static_cast<uint32_t>(crc32(0L, data, static_cast<uInt>(size)));
}

// A bounds-checked little-endian cursor over the file's bytes.
class Cursor {
 public:
  Cursor(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  bool Take(uint64_t& value, int bytes) {
    if (size_ - offset_ < static_cast<size_t>(bytes)) return false;
    value = 0;
    for (int i = 0; i < bytes; ++i) value |= static_cast<uint64_t>(data_[offset_ + i]) << (8 * i);
    offset_ += static_cast<size_t>(bytes);
    return true;
  }
  const uint8_t* Skip(size_t bytes) {
    if (size_ - offset_ < bytes) return nullptr;
    const uint8_t* at = data_ + offset_;
    offset_ += bytes;
    return at;
  }
  size_t Offset() const { return offset_; }
  bool AtEnd() const { return offset_ == size_; }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t offset_ = 0;
};

bool IsIdCharacter(uint8_t c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

// An install id is not a draw of the game: it comes from the system's entropy, not lrand48.
std::string NewInstallId() {
  static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::random_device entropy;
  std::string id;
  for (size_t i = 0; i < ServiceOutbox::kInstallIdLength; ++i)
    id += kAlphabet[entropy() % (sizeof kAlphabet - 1)];
  return id;
}

}  // namespace

ServiceOutbox::ServiceOutbox(std::string path) : path_(std::move(path)) {}

std::string ServiceOutbox::Key(uint64_t number) const {
  return contents_.installId + "." + std::to_string(number);
}

std::vector<uint8_t> ServiceOutbox::Encode(const Contents& contents) {
  std::vector<uint8_t> out(kMagic, kMagic + sizeof kMagic);
  PutLE(out, kVersion, 2);
  PutLE(out, contents.installId.size(), 1);
  out.insert(out.end(), contents.installId.begin(), contents.installId.end());
  PutLE(out, contents.nextNumber, 8);
  PutLE(out, Crc(out.data() + sizeof kMagic, out.size() - sizeof kMagic), 4);
  for (const Entry& entry : contents.entries) {
    const size_t start = out.size();
    PutLE(out, entry.number, 8);
    PutLE(out, static_cast<uint32_t>(entry.sid), 4);
    PutLE(out, static_cast<uint32_t>(entry.uid), 4);
    PutLE(out, entry.body.size(), 4);
    out.insert(out.end(), entry.body.begin(), entry.body.end());
    PutLE(out, Crc(out.data() + start, out.size() - start), 4);
  }
  return out;
}

ServiceOutbox::Status ServiceOutbox::Decode(const uint8_t* data, size_t size, Contents& out) {
  out = Contents{};
  Cursor cursor(data, size);
  const uint8_t* magic = cursor.Skip(sizeof kMagic);
  uint64_t version = 0;
  uint64_t idLength = 0;
  if (magic == nullptr || std::memcmp(magic, kMagic, sizeof kMagic) != 0 || !cursor.Take(version, 2) ||
      version != kVersion || !cursor.Take(idLength, 1) || idLength < kMinIdLength || idLength > kMaxIdLength)
    return Status::kDamaged;
  const uint8_t* id = cursor.Skip(idLength);
  uint64_t next = 0;
  uint64_t crc = 0;
  if (id == nullptr || !cursor.Take(next, 8)) return Status::kDamaged;
  const size_t headerEnd = cursor.Offset();
  if (!cursor.Take(crc, 4) || crc != Crc(data + sizeof kMagic, headerEnd - sizeof kMagic))
    return Status::kDamaged;
  for (size_t i = 0; i < idLength; ++i)
    if (!IsIdCharacter(id[i])) return Status::kDamaged;
  out.installId.assign(reinterpret_cast<const char*>(id), idLength);
  out.nextNumber = next;
  while (!cursor.AtEnd()) {
    const size_t start = cursor.Offset();
    uint64_t number = 0, sid = 0, uid = 0, length = 0, entryCrc = 0;
    if (!cursor.Take(number, 8) || !cursor.Take(sid, 4) || !cursor.Take(uid, 4) || !cursor.Take(length, 4) ||
        length > kMaxBody)
      return Status::kDamaged;
    const uint8_t* body = cursor.Skip(length);
    if (body == nullptr) return Status::kDamaged;
    const size_t end = cursor.Offset();
    if (!cursor.Take(entryCrc, 4) || entryCrc != Crc(data + start, end - start)) return Status::kDamaged;
    // Numbers rise and stay below the next one; anything else is not a file this class wrote.
    if (number >= next || (!out.entries.empty() && number <= out.entries.back().number) ||
        out.entries.size() == kMaxEntries)
      return Status::kDamaged;
    Entry entry;
    entry.number = number;
    entry.sid = static_cast<int32_t>(static_cast<uint32_t>(sid));
    entry.uid = static_cast<int32_t>(static_cast<uint32_t>(uid));
    entry.body.assign(body, body + length);
    out.entries.push_back(std::move(entry));
  }
  return Status::kOk;
}

void ServiceOutbox::Load() {
  MyDebug* debug = MySingleton<MyDebug>::GetInstance();
  std::vector<uint8_t> bytes;
  bool exists = false;
  contents_ = Contents{};
  const bool read = SafeFile::ReadAll(path_, kMaxFileSize, bytes, exists);
  if (read && bytes.size() <= kMaxFileSize && Decode(bytes.data(), bytes.size(), contents_) == Status::kOk) {
    if (!contents_.entries.empty()) {
      debug->Log(eLogService, "ServiceOutbox::Load %zu reports wait for the server",
                 contents_.entries.size());
    }
    return;
  }
  if (exists) {
    // Whatever could be read stays; the damaged file is kept aside for whoever wants to look.
    std::string why;
    const std::string aside = SafeFile::SetAside(path_, kKeptDamaged, why);
    debug->Warn(eResultKeep, "ServiceOutbox::Load %s is damaged; %zu reports read from it, file %s%s",
                path_.c_str(), contents_.entries.size(), aside.empty() ? "not moved: " : "kept as ",
                aside.empty() ? why.c_str() : aside.c_str());
  }
  if (contents_.installId.empty()) contents_ = Contents{NewInstallId(), 0, {}};
  Save();
}

std::optional<uint64_t> ServiceOutbox::Add(int32_t sid, int32_t uid, std::vector<uint8_t> body) {
  MyDebug* debug = MySingleton<MyDebug>::GetInstance();
  if (contents_.entries.size() >= kMaxEntries || body.size() > kMaxBody) {
    debug->Warn(eResultKeep, "ServiceOutbox::Add SID %d not kept: %s", sid,
                body.size() > kMaxBody ? "body too large" : "the outbox is full");
    return std::nullopt;
  }
  Entry entry;
  entry.number = contents_.nextNumber++;
  entry.sid = sid;
  entry.uid = uid;
  entry.body = std::move(body);
  contents_.entries.push_back(std::move(entry));
  Save();
  return contents_.entries.back().number;
}

bool ServiceOutbox::Remove(uint64_t number) {
  for (auto it = contents_.entries.begin(); it != contents_.entries.end(); ++it) {
    if (it->number != number) continue;
    contents_.entries.erase(it);
    Save();
    return true;
  }
  return false;
}

void ServiceOutbox::Save() const {
  const std::vector<uint8_t> bytes = Encode(contents_);
  if (!SafeFile::WriteAtomically(path_, bytes.data(), bytes.size())) {
    MySingleton<MyDebug>::GetInstance()->Warn(eResultKeep, "ServiceOutbox::Save %s could not be written",
                                              path_.c_str());
  }
}
