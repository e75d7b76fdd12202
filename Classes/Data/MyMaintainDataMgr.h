// MyMaintainDataMgr: the maintenance windows of "Data/Maintain.json" by their position in the file.
#pragma once

#include <cstdint>

#include "Data/MaintainData.h"
#include "Data/TableDataMgr.h"

class MyMaintainDataMgr : public TableDataMgr<uint16_t, MaintainData> {
 public:
  static constexpr const char* kPath = "Data/Maintain.json";

  MyMaintainDataMgr() { InitData(); }
  void InitData();
};
