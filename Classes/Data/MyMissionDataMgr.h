// MyMissionDataMgr: the missions of "Data/Event.json" by EventID.
#pragma once

#include <string>

#include "Data/MissionData.h"
#include "Data/TableDataMgr.h"

class MyMissionDataMgr : public TableDataMgr<std::string, MissionData> {
 public:
  static constexpr const char* kPath = "Data/Event.json";

  MyMissionDataMgr() { InitData(); }
  void InitData();
};
