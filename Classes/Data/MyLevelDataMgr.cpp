// Loading the player levels and finding a level by experience.
#include "Data/MyLevelDataMgr.h"

void MyLevelDataMgr::InitData() {
  LoadRows(kPath);
}

const LevelData* MyLevelDataMgr::GetDataByExp(int32_t exp) const {
  const RowMap& rows = GetRows();
  if (rows.empty()) return &table_.Default();
  for (const auto& [level, row] : rows) {
    if (row->PlayersLvExp >= exp) return row.get();
  }
  return rows.rbegin()->second.get();
}
