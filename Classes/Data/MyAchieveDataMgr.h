// MyAchieveDataMgr: the achievement steps of "Data/Achievement.json" by kind × 256 + step.
#pragma once

#include <cstdint>

#include "Data/AchieveData.h"
#include "Data/TableDataMgr.h"

class MyAchieveDataMgr : public TableDataMgr<uint16_t, AchieveData> {
 public:
  static constexpr const char* kPath = "Data/Achievement.json";

  MyAchieveDataMgr() { InitData(); }
  void InitData();
};
