// MySkillDataMgr: the skill levels of "Data/Skill.json" by kind × 256 + level.
#pragma once

#include <cstdint>

#include "Data/SkillData.h"
#include "Data/TableDataMgr.h"

class MySkillDataMgr : public TableDataMgr<uint16_t, SkillData> {
 public:
  static constexpr const char* kPath = "Data/Skill.json";

  MySkillDataMgr() { InitData(); }
  void InitData();
};
