// Reading a stage row; the upper bounds of the opponent ranges are kept as widths.
#include "Data/StageData.h"

#include "Data/JsonRow.h"

StageData::StageData(const JsonRow<StageData>& row)
    : LevelID(static_cast<uint16_t>(row.Int<"LevelID">())),
      LevelName(row.String<"LevelName">()),
      Level_OpenMoney(row.Int<"Level_OpenMoney">()),
      Level_Cost(row.Int<"Level_Cost">()),
      Level_QuestionNB(static_cast<uint8_t>(row.Int<"Level_QuestionNB">())),
      Level_Players(static_cast<uint8_t>(row.Int<"Level_Players">())),
      Level_Time(static_cast<float>(row.Number<"Level_Time">())),
      Level_WinExp(static_cast<int32_t>(row.Int<"Level_WinExp">())),
      Level_LoseExp(static_cast<int32_t>(row.Int<"Level_LoseExp">())),
      Level_Speed_L(static_cast<float>(row.Number<"Level_Speed_L">())),
      Level_Speed_M(static_cast<float>(row.Number<"Level_Speed_M">() - row.Number<"Level_Speed_L">())),
      Level_Hits_L(static_cast<uint8_t>(row.Int<"Level_Hits_L">())),
      Level_Hits_M(static_cast<uint8_t>(static_cast<uint8_t>(row.Int<"Level_Hits_M">()) - Level_Hits_L)) {}
