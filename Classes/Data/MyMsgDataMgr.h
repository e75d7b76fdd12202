// MyMsgDataMgr: the UI texts of "Data/Msg.json" by number.
#pragma once

#include <cstdint>
#include <string>

#include "Data/MsgData.h"
#include "Data/TableDataMgr.h"

class MyMsgDataMgr : public TableDataMgr<uint16_t, MsgData> {
 public:
  static constexpr const char* kPath = "Data/Msg.json";

  MyMsgDataMgr() { InitData(); }
  void InitData();
  // The text of `id`; empty for a missing id.
  const std::string& GetContent(uint16_t id) const { return GetData(id)->MsgContent; }
};
