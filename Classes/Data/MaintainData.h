// MaintainData: one maintenance window of "Data/Maintain.json", keyed by its position.
#pragma once

#include <cstdint>

class JsonRow;

struct MaintainData {
  MaintainData() = default;
  explicit MaintainData(const JsonRow& row);

  int32_t MaintainSTTime = 0;  // start, local time as YYYYMMDDHH
  int32_t MaintainEDTime = 0;  // end, same form, inclusive
};
