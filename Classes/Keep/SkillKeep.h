// SkillKeep: the player's skill levels — one signed 8-bit level per skill kind (index 0 belongs
// to no skill), 1 being the starting level. The same bytes travel to the server as "SkillZip".
#pragma once

#include <cstdint>
#include <string>

#include "Keep/KeepData.h"
#include "Keep/Zippable.h"

class SkillKeep : public KeepData, public Zippable {
 public:
  // Index 0 and the six skill kinds.
  static constexpr int kDefaultLength = 7;

  SkillKeep();

  int GetMemorySize() override { return static_cast<int>(4 + levels_.size()); }
  void Save(KeepWriter& cursor) override;
  bool Read(int version, KeepReader& cursor) override;
  int GetCheckValue() override;

  // Keeps the longer of `length` and the current length, copies the bytes and fills every
  // further level with 1.
  void SetZipData(const char* data, int length) override;
  const char* GetZipData() override { return levels_.c_str(); }
  int GetLength() const { return static_cast<int>(levels_.size()); }

  int8_t GetLevel(int kind) const { return static_cast<int8_t>(levels_[static_cast<size_t>(kind)]); }
  void SetLevel(int kind, int8_t level);

 private:
  std::string levels_;
};
