// Small value types shared by the whole engine: points, sizes, rectangles, colours.
#pragma once

#include <cstdint>

namespace vx {

struct Vec2 {
  float x = 0;
  float y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float px, float py) : x(px), y(py) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  // Compares both floats exactly, with no tolerance, so results of different calculations may
  // differ by a rounding error and compare unequal.
  constexpr bool operator==(const Vec2&) const = default;
};

struct Size {
  float width = 0;
  float height = 0;
  constexpr Size() = default;
  constexpr Size(float w, float h) : width(w), height(h) {}
  constexpr bool operator==(const Size&) const = default;
};

struct Rect {
  Vec2 origin;
  Size size;
  constexpr Rect() = default;
  constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
  // All four edges count as inside: Rect(0, 0, 10, 10) contains both (0, 0) and (10, 10), and two
  // rectangles sharing an edge both contain its points. A negative width or height contains
  // nothing.
  constexpr bool Contains(Vec2 p) const {
    return p.x >= origin.x && p.x <= origin.x + size.width && p.y >= origin.y &&
           p.y <= origin.y + size.height;
  }
  constexpr bool operator==(const Rect&) const = default;
};

// The default is white, so a colour left unset is 255, 255, 255.
struct Color3B {
  uint8_t r = 255;
  uint8_t g = 255;
  uint8_t b = 255;
  constexpr bool operator==(const Color3B&) const = default;
};

// The default is white with alpha at its maximum of 255.
struct Color4B {
  uint8_t r = 255;
  uint8_t g = 255;
  uint8_t b = 255;
  uint8_t a = 255;
  constexpr bool operator==(const Color4B&) const = default;
};

}  // namespace vx
