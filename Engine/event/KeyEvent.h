// What the desktop window hands to the game beyond touches, as custom events: the keys of a
// message box (the payload is a KeyPress: Enter for its focused button, yes or OK unless moved,
// Escape for its no, the arrows to move the focus between its buttons), and the mouse wheel (the
// payload is a Wheel), so lists and pages scroll under the pointer.
#pragma once

#include "Engine/base/Types.h"

namespace vx {

inline constexpr const char* kKeyEventName = "vx.key";

enum class Key : int { kEnter, kEscape, kLeft, kRight, kUp, kDown };

// A listener that acts on the key sets `taken`; the window then gives the key no other meaning
// (a taken left or right arrow holds no touch on its half of the window).
struct KeyPress {
  Key key;
  bool taken = false;
};

inline constexpr const char* kWheelEventName = "vx.wheel";

struct Wheel {
  Vec2 at;            // the pointer, in view points (origin bottom-left)
  float notches = 0;  // positive: away from the player (content moves down), as SDL counts it
};

}  // namespace vx
