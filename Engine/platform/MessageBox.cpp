// The system message box.
#include "Engine/platform/MessageBox.h"

#include "Engine/base/Log.h"

namespace vx {

namespace {
// Logs each message as an error, then hands it to the installed shower if one is set; the
// function-local static is built on first use, whichever caller comes first.
MessageBoxShower& Shower() {
  static MessageBoxShower shower;
  return shower;
}
}  // namespace

void SetMessageBoxShower(MessageBoxShower shower) {
  Shower() = std::move(shower);
}

void ShowMessageBox(const std::string& text, const std::string& title) {
  LogSink::Get().Write(LogPriority::kError, "messagebox", title + ": " + text);
  if (Shower()) Shower()(text, title);
}

}  // namespace vx
