// PlayerKeep: the base record and the account strings.
#include "Keep/PlayerKeep.h"

#include <cstring>

#include "Keep/KeepGuard.h"
#include "Keep/KeepReader.h"
#include "Keep/KeepWriter.h"

namespace {

void SaveString(KeepWriter& cursor, const std::string& text) {
  const size_t n = PlayerKeep::StoredLength(text);
  cursor.U8(static_cast<uint8_t>(n + 1));
  cursor.Bytes(text.data(), n);
  cursor.U8(0);
}

// A length byte n and n bytes that include the NUL; the text ends at the first NUL.
bool ReadString(KeepReader& cursor, std::string& text) {
  uint8_t n = 0;
  const uint8_t* bytes = nullptr;
  if (!cursor.U8(n) || !cursor.Take(n, bytes)) return false;
  const auto* chars = reinterpret_cast<const char*>(bytes);
  text.assign(chars, strnlen(chars, n));
  return true;
}

}  // namespace

PlayerKeep::PlayerKeep() : base_(std::make_unique<PlayerBaseInfo>()) {}

size_t PlayerKeep::StoredLength(const std::string& text) {
  size_t n = text.size();
  if (n <= kMaxStringBytes) return n;
  n = kMaxStringBytes;
  // Step back over continuation bytes (10xxxxxx) so no character is split.
  while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
  return n;
}

int PlayerKeep::GetMemorySize() {
  const std::string* strings[] = {&accountID_, &facebookID_, &facebookToken_, &name_};
  size_t size = PlayerBaseInfo::kSize;
  for (const std::string* s : strings) size += 1 + StoredLength(*s) + 1;
  return static_cast<int>(size);
}

void PlayerKeep::Save(KeepWriter& cursor) {
  base_->Save(cursor);
  SaveString(cursor, accountID_);
  SaveString(cursor, facebookID_);
  SaveString(cursor, facebookToken_);
  SaveString(cursor, name_);
}

bool PlayerKeep::Read(int version, KeepReader& cursor) {
  (void)version;
  if (!base_->Read(cursor) || !ReadString(cursor, accountID_) || !ReadString(cursor, facebookID_) ||
      !ReadString(cursor, facebookToken_) || !ReadString(cursor, name_))
    return false;
  UpdateCheckValue();
  return true;
}

int PlayerKeep::GetCheckValue() {
  uint8_t bytes[PlayerBaseInfo::kSize];
  KeepWriter cursor(bytes, sizeof bytes);
  base_->Save(cursor);
  return KeepGuard::Hash(bytes, sizeof bytes);
}
