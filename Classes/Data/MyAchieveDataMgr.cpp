// Loading the achievement table.
#include "Data/MyAchieveDataMgr.h"

void MyAchieveDataMgr::InitData() {
  LoadRows(kPath);
}
