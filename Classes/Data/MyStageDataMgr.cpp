// Loading the stage table.
#include "Data/MyStageDataMgr.h"

void MyStageDataMgr::InitData() {
  LoadRows(kPath);
}
