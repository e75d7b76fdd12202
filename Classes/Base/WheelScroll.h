// WheelScroll: on the desktop the mouse wheel scrolls the list, or turns the page, under the
// pointer — the topmost shown scroll view of the running scene that holds the point, unless a
// panel that takes touches (a message box's shade) lies over it there.
#pragma once

namespace vx {
struct Wheel;
}

namespace WheelScroll {

inline constexpr float kNotch = 60;  // points a list moves per notch

// Listens to the window's wheel events on the director's dispatcher (once).
void Install();
void Remove();
// Scrolls what lies under the wheel's point; false when nothing there scrolls.
bool Scroll(const vx::Wheel& wheel);

}  // namespace WheelScroll
