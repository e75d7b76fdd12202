// The text geometry of the whole screen: each visible screen part on the work root (the top bar,
// the panels, the message box) checked on its own, since a part drawn over another one hides
// what lies beneath it.
#pragma once

#include <string>
#include <vector>

std::vector<std::string> ScreenTextProblems();
