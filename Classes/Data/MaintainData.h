// MaintainData: one maintenance window of "Data/Maintain.json", keyed by its position.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

template <typename Row>
class JsonRow;

struct MaintainData {
  MaintainData() = default;
  explicit MaintainData(const JsonRow<MaintainData>& row);
  // The members a row reads.
  static constexpr std::array<std::string_view, 2> kColumns = {"MaintainSTTime", "MaintainEDTime"};

  int32_t MaintainSTTime = 0;  // start, local time as YYYYMMDDHH
  int32_t MaintainEDTime = 0;  // end, same form, inclusive
};
