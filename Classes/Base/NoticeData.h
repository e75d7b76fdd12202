// NoticeData: one message box waiting to be shown — its template kind, button layout, title
// and text, and the actions run by its buttons with their opaque data.
#pragma once

#include <functional>
#include <string>

// Button layouts of the message box.
enum NotifyShowType : int {
  eNotifyShowOK = 1,
  eNotifyShowYesNo = 2,
  eNotifyShowYesNo2 = 3,
  eNotifyShowNone = 4,
};

struct NoticeData {
  using Action = std::function<void(void*)>;

  int type_ = 0;      // NotifyType; 0 means no notice
  int showType_ = 0;  // NotifyShowType; 0 means it cannot be shown
  std::string title_;
  std::string description_;
  Action yesAction_;  // a button tagged 0
  Action noAction_;   // a button tagged 1
  void* data_ = nullptr;
};
