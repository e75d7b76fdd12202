// MsgData: one UI text of "Data/Msg.json".
#pragma once

#include <cstdint>
#include <string>

class JsonRow;

struct MsgData {
  MsgData() = default;
  explicit MsgData(const JsonRow& row);
  uint16_t Key() const { return MsgID; }

  uint16_t MsgID = 0;
  std::string MsgContent;
};
