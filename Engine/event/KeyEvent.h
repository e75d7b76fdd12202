// The keys the desktop window hands to the game as a custom event (the payload is a Key), so that
// a message box can be answered from the keyboard: Enter for its yes or OK, Escape for its no.
#pragma once

namespace vx {

inline constexpr const char* kKeyEventName = "vx.key";

enum class Key : int { kEnter, kEscape };

}  // namespace vx
