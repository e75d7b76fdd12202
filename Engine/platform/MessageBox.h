// The system message box. Platforms with a window install a shower; without one the text
// goes to the log so nothing is lost.
#pragma once

#include <functional>
#include <string>

namespace vx {

using MessageBoxShower = std::function<void(const std::string& text, const std::string& title)>;
void SetMessageBoxShower(MessageBoxShower shower);
void ShowMessageBox(const std::string& text, const std::string& title);

}  // namespace vx
