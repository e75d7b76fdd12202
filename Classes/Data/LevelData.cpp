// Reading a player level row.
#include "Data/LevelData.h"

#include "Data/JsonRow.h"

// Casts keep the low bits, so a PlayersLv of 65537 would become key 1; a missing or non-integer
// member reads 0.
LevelData::LevelData(const JsonRow<LevelData>& row)
    : PlayersLv(static_cast<uint16_t>(row.Int<"PlayersLv">())),
      PlayersLvExp(static_cast<int32_t>(row.Int<"PlayersLvExp">())),
      PlayersType1(static_cast<uint16_t>(row.Int<"PlayersType1">())),
      PlayersType2(static_cast<uint16_t>(row.Int<"PlayersType2">())),
      PlayersType3(static_cast<uint16_t>(row.Int<"PlayersType3">())) {}
