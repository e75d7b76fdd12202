// MissionDisplayData: the list of running missions' award steps.
#include "Keep/MissionDisplayData.h"

#include "Base/MySingleton.h"
#include "Data/MyMissionDataMgr.h"

// Flattens the mission table into display rows, one for each award step, copying the mission's own
// fields into every row; a running mission without steps adds nothing.
std::vector<MissionDisplayData> MissionDisplayData::BuildList(int64_t hourStamp) {
  std::vector<MissionDisplayData> list;
  for (const auto& [id, row] : MySingleton<MyMissionDataMgr>::GetInstance()->GetRows()) {
    // The stamps compare as plain integers because their digits run from year down to hour.
    if (hourStamp < row->EventStart || hourStamp > row->EventEnd) continue;
    for (const MissionData::Award& step : row->EventAwards) {
      MissionDisplayData entry;
      entry.type_ = row->EventType;
      entry.missionID_ = id;
      entry.condition_ = row->EventExp;
      entry.rewardKind_ = step.Kind;
      entry.target_ = step.Target;
      entry.amount_ = step.Amount;
      list.push_back(std::move(entry));
    }
  }
  return list;
}
