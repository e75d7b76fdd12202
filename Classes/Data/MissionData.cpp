// Reading a mission row. An award step that is not an array is skipped; missing or non-integer
// parts of a step read as 0.
#include "Data/MissionData.h"

#include "Data/JsonRow.h"

namespace {

int64_t PartOf(const rapidjson::Value& step, rapidjson::SizeType index) {
  return index < step.Size() ? JsonRow::IntOf(step[index]) : 0;
}

std::vector<MissionData::Award> AwardsOf(const rapidjson::Value* list) {
  std::vector<MissionData::Award> awards;
  if (list == nullptr || !list->IsArray()) return awards;
  for (const rapidjson::Value& step : list->GetArray()) {
    if (!step.IsArray()) continue;
    awards.push_back({static_cast<int32_t>(PartOf(step, 1)), PartOf(step, 0), PartOf(step, 2)});
  }
  return awards;
}

}  // namespace

MissionData::MissionData(const JsonRow& row)
    : EventType(static_cast<int32_t>(row.Int("EventType"))),
      EventStart(static_cast<int32_t>(row.Int("EventStart"))),
      EventEnd(static_cast<int32_t>(row.Int("EventEnd"))),
      EventID(row.String("EventID")),
      EventExp(row.String("EventExp")),
      EventName(row.String("EventName")),
      EventAwards(AwardsOf(row.Find("EventAwards"))) {}
