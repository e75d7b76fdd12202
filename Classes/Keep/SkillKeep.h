// SkillKeep: the player's skill levels — one signed 8-bit level per skill kind (index 0 belongs
// to no skill), 1 being the starting level. The same bytes travel to the server as "SkillZip".
#pragma once

#include <cstdint>
#include <string>

#include "Keep/ByteStringKeep.h"

class SkillKeep : public ByteStringKeep {
 public:
  // Index 0 and the six skill kinds.
  static constexpr int kDefaultLength = 7;

  SkillKeep();

  // Keeps the longer of `length` and the current length, copies the bytes and fills every
  // further level with 1.
  void SetZipData(const char* data, int length) override;

  int8_t GetLevel(int kind) const { return static_cast<int8_t>(bytes_[static_cast<size_t>(kind)]); }
  void SetLevel(int kind, int8_t level);
};
