// Loading the notice templates.
#include "Data/MyNotifyDataMgr.h"

void MyNotifyDataMgr::InitData() {
  // Marked first so that a lookup made while this load reports an error gets the default row.
  loaded_ = true;
  LoadRows(kPath, [](uint32_t, const NotifyData& row) { return row.NotifyType; });
}

const NotifyData* MyNotifyDataMgr::GetData(int32_t type) {
  if (!loaded_) InitData();
  return table_.Get(type);
}
