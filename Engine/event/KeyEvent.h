// What the desktop window hands to the game beyond touches, as custom events: the keys that answer
// a message box (the payload is a Key: Enter for its yes or OK, Escape for its no), and the mouse
// wheel (the payload is a Wheel), so lists and pages scroll under the pointer.
#pragma once

#include "Engine/base/Types.h"

namespace vx {

inline constexpr const char* kKeyEventName = "vx.key";

enum class Key : int { kEnter, kEscape };

inline constexpr const char* kWheelEventName = "vx.wheel";

struct Wheel {
  Vec2 at;            // the pointer, in view points (origin bottom-left)
  float notches = 0;  // positive: away from the player (content moves down), as SDL counts it
};

}  // namespace vx
