// MyNotifyDataMgr: the notice templates of "Data/Message.json" by notice kind.
#pragma once

#include <cstdint>

#include "Data/NotifyData.h"
#include "Data/TableDataMgr.h"

class MyNotifyDataMgr : public TableDataMgr<int32_t, NotifyData> {
 public:
  static constexpr const char* kPath = "Data/Message.json";

  // The table is read on the first lookup rather than in the constructor: a broken notice
  // table reports an error, and the error notice asks this manager for its row again.
  MyNotifyDataMgr() = default;

  void InitData();
  const NotifyData* GetData(int32_t type);
  const NotifyData* TryGetData(int32_t type) { return GetData(type); }

 private:
  bool loaded_ = false;
};
