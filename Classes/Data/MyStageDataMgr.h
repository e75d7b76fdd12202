// MyStageDataMgr: the stages of "Data/Level.json" by LevelID.
#pragma once

#include <cstdint>

#include "Data/StageData.h"
#include "Data/TableDataMgr.h"

class MyStageDataMgr : public TableDataMgr<uint16_t, StageData> {
 public:
  static constexpr const char* kPath = "Data/Level.json";

  MyStageDataMgr() { InitData(); }
  void InitData();
};
