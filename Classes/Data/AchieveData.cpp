// Reading an achievement step row.
#include "Data/AchieveData.h"

#include "Data/JsonRow.h"

// Fills one step from its JSON row, narrowing without a range check: a step of 256 wraps to 0, so
// for kind 2 Key() gives 512, same as step 0.
AchieveData::AchieveData(const JsonRow<AchieveData>& row)
    : Achievement_Unlock(row.String<"Achievement_Unlock">()),
      Achievement_Kind(static_cast<int32_t>(row.Int<"Achievement_Kind">())),
      Achievement_Lv(static_cast<uint8_t>(row.Int<"Achievement_Lv">())),
      AchievementType(row.Int<"AchievementType">()),
      RoleID(static_cast<uint16_t>(row.Int<"RoleID">())),
      SkillKindLv(static_cast<uint16_t>(row.Int<"SkillKindLv">())) {}
