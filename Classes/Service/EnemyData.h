// EnemyData: one opponent of the next match, as the server sent it or filled in locally.
#pragma once

#include <cstdint>

struct EnemyData {
  static constexpr int kNameLength = 16;

  char name_[kNameLength + 1] = {};  // at most 16 characters, NUL-terminated
  int32_t roleID_ = 0;
  int32_t buffScore_ = 0;  // score bonus in percent
  int32_t level_ = 0;
};
