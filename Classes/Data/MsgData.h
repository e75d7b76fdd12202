// MsgData: one UI text of "Data/Msg.json".
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

template <typename Row>
class JsonRow;

struct MsgData {
  MsgData() = default;
  explicit MsgData(const JsonRow<MsgData>& row);
  // The members a row reads.
  static constexpr std::array<std::string_view, 2> kColumns = {"MsgID", "MsgContent"};
  uint16_t Key() const { return MsgID; }

  uint16_t MsgID = 0;
  std::string MsgContent;
};
