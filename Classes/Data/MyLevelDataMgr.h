// MyLevelDataMgr: the player levels of "Data/PlayersLv.json" and the level of an experience total.
#pragma once

#include <cstdint>

#include "Data/LevelData.h"
#include "Data/TableDataMgr.h"

class MyLevelDataMgr : public TableDataMgr<uint16_t, LevelData> {
 public:
  static constexpr const char* kPath = "Data/PlayersLv.json";

  MyLevelDataMgr() { InitData(); }
  void InitData();
  // The lowest level whose bound is at least `exp`; past every bound, the highest level
  // (the default row only when the table is empty).
  const LevelData* GetDataByExp(int32_t exp) const;
};
