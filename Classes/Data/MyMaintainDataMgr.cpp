// Loading the maintenance windows.
#include "Data/MyMaintainDataMgr.h"

void MyMaintainDataMgr::InitData() {
  LoadRows(kPath, [](uint32_t position, const MaintainData&) { return static_cast<uint16_t>(position); });
}
