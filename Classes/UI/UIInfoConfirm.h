// UIInfoConfirm: the yes/no message box the gallery and the skill screen ask before a purchase.
// The notice row gives the kind and the button layout; the caller gives the formatted title and
// text and what the yes button does.
#pragma once

#include <string>

#include "Base/NoticeData.h"

namespace UIInfoConfirm {

void Ask(int type, const std::string& title, const std::string& text, NoticeData::Action yes);

}  // namespace UIInfoConfirm
