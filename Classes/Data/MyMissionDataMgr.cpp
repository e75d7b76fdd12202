// Loading the mission table.
#include "Data/MyMissionDataMgr.h"

void MyMissionDataMgr::InitData() {
  LoadRows(kPath);
}
