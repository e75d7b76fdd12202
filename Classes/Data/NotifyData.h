// NotifyData: one notice template of "Data/Message.json" (title, body, button layout).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

template <typename Row>
class JsonRow;

struct NotifyData {
  NotifyData() = default;
  explicit NotifyData(const JsonRow<NotifyData>& row);
  // The members a row reads.
  static constexpr std::array<std::string_view, 4> kColumns = {"NotifyType", "NotifyShowType", "Title",
                                                               "Description"};

  int32_t NotifyType = 0;      // notice kind; key
  int32_t NotifyShowType = 0;  // button layout of the message box
  std::string Title;
  std::string Description;  // may hold printf conversions filled by the caller
};
