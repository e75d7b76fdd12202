// GameTables: loads the game's tables from the content in force as launch does: the ones every
// record reads, then whichever more a fixture needs. Each fixture points the search paths at its
// own content first and names only its extra tables.
#pragma once

#include "Base/MySingleton.h"

// Stage, role, skill, level, achievement, mission, message and notice tables, in that order.
void LoadRecordTables();

// The record tables, then the table of each data manager in `Extra` (MyAudioDataMgr, ...) in
// the order given.
template <typename... Extra>
void LoadGameTables() {
  LoadRecordTables();
  (MySingleton<Extra>::GetInstance()->InitData(), ...);
}
