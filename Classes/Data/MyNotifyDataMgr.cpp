// Loading the notice templates.
#include "Data/MyNotifyDataMgr.h"

#include <memory>

#include "Data/DataReader.h"

void MyNotifyDataMgr::InitData() {
  // Marked first so that a lookup made while this load reports an error gets the default row.
  loaded_ = true;
  ClearData();
  DataReader<NotifyData> reader(kPath);
  reader.ForEachRow([this](uint32_t, const JsonRow& row) {
    auto data = std::make_unique<NotifyData>(row);
    const int32_t key = data->NotifyType;
    table_.Put(key, std::move(data));
  });
}

const NotifyData* MyNotifyDataMgr::GetData(int32_t type) {
  if (!loaded_) InitData();
  return table_.Get(type);
}
