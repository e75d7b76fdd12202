// SkillKeep: the skill levels.
#include "Keep/SkillKeep.h"

#include <algorithm>

// Each write to bytes_ here is followed by UpdateCheckValue, so a new writer must call it too.
SkillKeep::SkillKeep() {
  bytes_.assign(kDefaultLength, '\1');
  UpdateCheckValue();
}

void SkillKeep::SetZipData(const char* data, int length) {
  const size_t n = data != nullptr && length > 0 ? static_cast<size_t>(length) : 0;
  // Three bytes sent over seven give seven levels, the last four 1.
  std::string levels(std::max(n, bytes_.size()), '\1');
  std::copy(data, data + n, levels.begin());
  bytes_ = std::move(levels);
  UpdateCheckValue();
}

void SkillKeep::SetLevel(int kind, int8_t level) {
  bytes_[static_cast<size_t>(kind)] = static_cast<char>(level);
  UpdateCheckValue();
}
