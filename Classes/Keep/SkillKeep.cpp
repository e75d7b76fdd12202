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
  cursor.Block(levels_);
}

bool SkillKeep::Read(int version, KeepReader& cursor) {
  (void)version;
  const char* data = nullptr;
  int32_t length = 0;
  if (!cursor.Block(data, length)) return false;
  SetZipData(data, length);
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
