// MissionDisplayData: one row of the home screen's mission list — one award step of a running
// mission.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct MissionDisplayData {
  // One row per award step (in file order) of every mission running at `hourStamp` (local
  // time as YYYYMMDDHH, both ends inclusive), missions in ascending "EventID" order.
  static std::vector<MissionDisplayData> BuildList(int64_t hourStamp);

  int32_t type_ = 0;        // "EventType"
  std::string missionID_;   // "EventID"
  std::string condition_;   // "EventExp": a template taking the target as a 64-bit integer
  int32_t rewardKind_ = 0;  // RewardType
  int64_t target_ = 0;
  int64_t amount_ = 0;
};
