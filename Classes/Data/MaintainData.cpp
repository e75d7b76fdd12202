// Reading a maintenance window row.
#include "Data/MaintainData.h"

#include "Data/JsonRow.h"

// int32_t holds hours written as YYYYMMDDHH, such as 2024010100, through the year 2146.
MaintainData::MaintainData(const JsonRow<MaintainData>& row)
    : MaintainSTTime(static_cast<int32_t>(row.Int<"MaintainSTTime">())),
      MaintainEDTime(static_cast<int32_t>(row.Int<"MaintainEDTime">())) {}
