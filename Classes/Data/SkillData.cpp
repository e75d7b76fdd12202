// Reading a skill level row.
#include "Data/SkillData.h"

#include "Data/JsonRow.h"

// Fills a skill level from its row. Kind and level are cut to 8 bits each before they form the
// key: kind 2, level 3 gives 2 × 256 + 3 = 515.
SkillData::SkillData(const JsonRow<SkillData>& row)
    : Skill_Title(row.String<"Skill_Title">()),
      Skill_Exp(row.String<"Skill_Exp">()),
      Skill_Kind(static_cast<uint8_t>(row.Int<"Skill_Kind">())),
      Skill_Lv(static_cast<uint8_t>(row.Int<"Skill_Lv">())),
      Skill_Type(static_cast<int32_t>(row.Int<"Skill_Type">())),
      Skill_OpenLv(static_cast<uint16_t>(row.Int<"Skill_OpenLv">())),
      Skill_GCoin(row.Int<"Skill_GCoin">()),
      Skill_MCoin(static_cast<int32_t>(row.Int<"Skill_MCoin">())) {}
