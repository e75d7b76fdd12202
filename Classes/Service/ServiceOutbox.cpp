// ServiceOutbox.
#include "Service/ServiceOutbox.h"

#include <zlib.h>

#include <cstring>
#include <random>

#include "Base/MyDebug.h"
#include "Base/MySingleton.h"
#include "Keep/KeepReader.h"
#include "Keep/KeepWriter.h"
#include "Keep/SafeFile.h"

namespace {

// Keeps the reports in contents_ and rewrites the whole file after a change. Load fills contents_
// from the file through Decode, or starts it empty with a new install id; Add, Remove and
// RemoveBefore change it in memory and then call Save, which encodes it and replaces the file.
// Encode and Decode must agree field by field. Load has to run before Add, because it supplies the
// install id that Key needs and without which Decode refuses the file.
constexpr char kMagic[4] = {'V', 'X', 'O', 'B'};
constexpr uint16_t kVersion = 1;
constexpr size_t kMinIdLength = 8;
constexpr size_t kMaxIdLength = 64;
// The bytes of an entry besides its body and its CRC: an entry with a body of 100 bytes takes 20 +
// 100 + 4 = 124.
constexpr size_t kEntryFixed = 8 + 4 + 4 + 4;  // number, sid, uid, body length
constexpr size_t kKeptDamaged = 3;
// Magic, version, id length, id, next number, CRC.
constexpr size_t HeaderSize(size_t idLength) {
  // An id of 24 characters gives 4 + 2 + 1 + 24 + 8 + 4 = 43 bytes.
  return sizeof kMagic + 2 + 1 + idLength + 8 + 4;
}
// The largest file the limits allow, 83 + 4096 * 16408 = 67207251 bytes; Load reads no more than
// this.
constexpr size_t kMaxFileSize =
    HeaderSize(kMaxIdLength) + ServiceOutbox::kMaxEntries * (kEntryFixed + ServiceOutbox::kMaxBody + 4);

uint32_t Crc(const uint8_t* data, size_t size) {
  return static_cast<uint32_t>(crc32(0L, data, static_cast<uInt>(size)));
}

// The dot is not accepted, so the first dot in a key always ends the id.
bool IsIdCharacter(uint8_t c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

// An install id is not a draw of the game: it comes from the system's entropy, not lrand48.
std::string NewInstallId() {
  static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::random_device entropy;
  std::string id;
  // sizeof counts the terminating zero, hence the - 1: the index runs from 0 to 61.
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
  // The buffer is sized before anything is written, so this sum must match the writes below. A
  // surplus would leave zero bytes at the end, which Decode would try to read as another entry.
  size_t size = HeaderSize(contents.installId.size());
  for (const Entry& entry : contents.entries) size += kEntryFixed + entry.body.size() + 4;
  std::vector<uint8_t> out(size);
  KeepWriter writer(out.data(), out.size());
  writer.Bytes(kMagic, sizeof kMagic);
  writer.U16(kVersion);
  writer.U8(static_cast<uint8_t>(contents.installId.size()));
  writer.Bytes(contents.installId.data(), contents.installId.size());
  writer.I64(static_cast<int64_t>(contents.nextNumber));
  // Covers the version up to the next number. The CRC is worked out before I32 writes it, so it
  // does not cover itself.
  writer.I32(static_cast<int32_t>(Crc(out.data() + sizeof kMagic, writer.Offset() - sizeof kMagic)));
  for (const Entry& entry : contents.entries) {
    const size_t start = writer.Offset();
    writer.I64(static_cast<int64_t>(entry.number));
    writer.I32(entry.sid);
    writer.I32(entry.uid);
    writer.I32(static_cast<int32_t>(entry.body.size()));
    writer.Bytes(entry.body.data(), entry.body.size());
    // Each entry has its own CRC, from its number to the end of its body, so damage here leaves
    // the entries before it readable.
    writer.I32(static_cast<int32_t>(Crc(out.data() + start, writer.Offset() - start)));
  }
  return out;
}

ServiceOutbox::Status ServiceOutbox::Decode(const uint8_t* data, size_t size, Contents& out) {
  // Filled step by step: after kDamaged it is empty if the header was bad, otherwise it holds the
  // id, the next number and the entries before the damage.
  out = Contents{};
  KeepReader reader(data, size);
  const uint8_t* magic = nullptr;
  uint16_t version = 0;
  uint8_t idLength = 0;
  if (!reader.Take(sizeof kMagic, magic) || std::memcmp(magic, kMagic, sizeof kMagic) != 0 ||
      !reader.U16(version) || version != kVersion || !reader.U8(idLength) || idLength < kMinIdLength ||
      idLength > kMaxIdLength)
    return Status::kDamaged;
  const uint8_t* id = nullptr;
  int64_t next = 0;
  int32_t crc = 0;
  if (!reader.Take(idLength, id) || !reader.I64(next)) return Status::kDamaged;
  const size_t headerEnd = reader.Offset();
  if (!reader.I32(crc) || static_cast<uint32_t>(crc) != Crc(data + sizeof kMagic, headerEnd - sizeof kMagic))
    return Status::kDamaged;
  for (size_t i = 0; i < idLength; ++i)
    if (!IsIdCharacter(id[i])) return Status::kDamaged;
  // Set only once the whole header has been checked; Load takes an empty id to mean that the
  // header was unusable.
  out.installId.assign(reinterpret_cast<const char*>(id), idLength);
  out.nextNumber = static_cast<uint64_t>(next);
  while (reader.Remaining() > 0) {
    const size_t start = reader.Offset();
    int64_t number = 0;
    int32_t sid = 0, uid = 0, length = 0, entryCrc = 0;
    const uint8_t* body = nullptr;
    // The cast turns a negative length into a huge one (-1 becomes 4294967295), so the limit
    // refuses it before Take sees it.
    if (!reader.I64(number) || !reader.I32(sid) || !reader.I32(uid) || !reader.I32(length) ||
        static_cast<uint32_t>(length) > kMaxBody || !reader.Take(static_cast<size_t>(length), body))
      return Status::kDamaged;
    const size_t end = reader.Offset();
    if (!reader.I32(entryCrc) || static_cast<uint32_t>(entryCrc) != Crc(data + start, end - start))
      return Status::kDamaged;
    // Numbers rise and stay below the next one; anything else is not a file this class wrote.
    const auto n = static_cast<uint64_t>(number);
    // With next number 5 and a last entry numbered 3, only 4 is accepted. Gaps are normal, since
    // reports may be removed in any order.
    if (n >= out.nextNumber || (!out.entries.empty() && n <= out.entries.back().number) ||
        out.entries.size() == kMaxEntries)
      return Status::kDamaged;
    Entry entry;
    entry.number = n;
    entry.sid = sid;
    entry.uid = uid;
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
    // The move comes before Save, which writes to the same path.
    const std::string aside = SafeFile::SetAside(path_, kKeptDamaged, why);
    debug->Warn(eResultKeep, "ServiceOutbox::Load %s is damaged; %zu reports read from it, file %s%s",
                path_.c_str(), contents_.entries.size(), aside.empty() ? "not moved: " : "kept as ",
                aside.empty() ? why.c_str() : aside.c_str());
  }
  // If the header was readable, its id and next number stay, so kept reports keep their keys and
  // new ones do not reuse a number.
  if (contents_.installId.empty()) contents_ = Contents{NewInstallId(), 0, {}};
  Save();
}

std::optional<uint64_t> ServiceOutbox::Add(int32_t sid, int32_t uid, std::vector<uint8_t> body) {
  MyDebug* debug = MySingleton<MyDebug>::GetInstance();
  // The same limits as in Decode, so a report accepted here is not refused for its size or count
  // at the next Load.
  if (contents_.entries.size() >= kMaxEntries || body.size() > kMaxBody) {
    debug->Warn(eResultKeep, "ServiceOutbox::Add SID %d not kept: %s", sid,
                body.size() > kMaxBody ? "body too large" : "the outbox is full");
    return std::nullopt;
  }
  Entry entry;
  // The counter only rises, even when entries are removed, and is saved together with the entry.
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

// Numbers rise from the front, so the loop can stop at the first one not below the end. Entries 3,
// 5, 8 with end 6 return 3 and 5 and leave 8, with one save for the batch.
std::vector<ServiceOutbox::Entry> ServiceOutbox::RemoveBefore(uint64_t end) {
  std::vector<Entry> removed;
  while (!contents_.entries.empty() && contents_.entries.front().number < end) {
    removed.push_back(std::move(contents_.entries.front()));
    contents_.entries.pop_front();
  }
  if (!removed.empty()) Save();
  return removed;
}

// A failed write is only logged: contents_ stays as it is, and the next change writes it all
// again.
void ServiceOutbox::Save() const {
  const std::vector<uint8_t> bytes = Encode(contents_);
  if (!SafeFile::WriteAtomically(path_, bytes.data(), bytes.size())) {
    MySingleton<MyDebug>::GetInstance()->Warn(eResultKeep, "ServiceOutbox::Save %s could not be written",
                                              path_.c_str());
  }
}
