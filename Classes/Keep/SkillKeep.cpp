// SkillKeep: the skill levels.
#include "Keep/SkillKeep.h"

#include <algorithm>

#include "Keep/KeepGuard.h"
#include "Keep/KeepReader.h"
#include "Keep/KeepWriter.h"

SkillKeep::SkillKeep() : levels_(kDefaultLength, '\1') {
  UpdateCheckValue();
}

void SkillKeep::Save(KeepWriter& cursor) {
  cursor.I32(GetLength());
  cursor.Bytes(levels_.data(), levels_.size());
}

bool SkillKeep::Read(int version, KeepReader& cursor) {
  (void)version;
  int32_t length = 0;
  const uint8_t* bytes = nullptr;
  if (!cursor.Length(length) || !cursor.Take(static_cast<size_t>(length), bytes)) return false;
  SetZipData(reinterpret_cast<const char*>(bytes), length);
  return true;
}

int SkillKeep::GetCheckValue() {
  return KeepGuard::Hash(levels_.data(), levels_.size());
}

void SkillKeep::SetZipData(const char* data, int length) {
  const size_t n = data != nullptr && length > 0 ? static_cast<size_t>(length) : 0;
  std::string levels(std::max(n, levels_.size()), '\1');
  std::copy(data, data + n, levels.begin());
  levels_ = std::move(levels);
  UpdateCheckValue();
}

void SkillKeep::SetLevel(int kind, int8_t level) {
  levels_[static_cast<size_t>(kind)] = static_cast<char>(level);
  UpdateCheckValue();
}
