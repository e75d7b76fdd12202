// NotifyData: one notice template of "Data/Message.json" (title, body, button layout).
#pragma once

#include <cstdint>
#include <string>

class JsonRow;

struct NotifyData {
  NotifyData() = default;
  explicit NotifyData(const JsonRow& row);

  int32_t NotifyType = 0;      // notice kind; key
  int32_t NotifyShowType = 0;  // button layout of the message box
  std::string Title;
  std::string Description;  // may hold printf conversions filled by the caller
};
