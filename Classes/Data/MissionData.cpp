// Reading a mission row. An award step that is not an array is skipped; missing or non-integer
// parts of a step read as 0.
#include "Data/MissionData.h"

#include "Data/JsonRow.h"

namespace {

std::vector<MissionData::Award> AwardsOf(std::span<const RowStep> steps) {
  std::vector<MissionData::Award> awards;
  awards.reserve(steps.size());
  for (const RowStep& step : steps)
    awards.push_back({static_cast<int32_t>(step.parts[1]), step.parts[0], step.parts[2]});
  return awards;
}

}  // namespace

MissionData::MissionData(const JsonRow<MissionData>& row)
    : EventType(static_cast<int32_t>(row.Int<"EventType">())),
      EventStart(static_cast<int32_t>(row.Int<"EventStart">())),
      EventEnd(static_cast<int32_t>(row.Int<"EventEnd">())),
      EventID(row.String<"EventID">()),
      EventExp(row.String<"EventExp">()),
      EventName(row.String<"EventName">()),
      EventAwards(AwardsOf(row.Steps<"EventAwards">())) {}
