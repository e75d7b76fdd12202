// ContentNeeds: the rows of the text, notice and sound tables that the game's code asks for by
// number, with the printf conversions each caller formats into them, and the layout nodes and
// animations it asks for by name. The content linter checks the shipped content against these
// lists; callers use the same signatures with MyFormat::Template and the same names in lookups.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <span>

namespace ContentNeeds {

// Signatures are MyFormat::Signature letters: "" nothing, "d" int, "D" 64-bit, "s" text.
struct Notice {
  int32_t type;
  const char* title;
  const char* description;
  const char* use;
};

struct Message {
  uint16_t id;
  const char* signature;
  const char* use;
};

struct Sound {
  uint16_t number;
  bool music;  // played as background music (an .mp3), else as an effect (an .ogg)
  const char* use;
};

// A layout file with the nodes the code finds in it by name and the animations it plays by name.
// Each class that reads a layout declares these names beside its lookups and gives its list as
// LayoutNeeds(); Layouts() collects them.
struct Layout {
  const char* file;
  std::span<const char* const> nodes;
  std::span<const char* const> animations;
};

// The name lists joined into one, in order: a layout's needs written from the constants its
// lookups use, with numbered families included whole.
template <size_t... N>
constexpr std::array<const char*, (N + ... + 0)> Names(const char* const (&... lists)[N]) {
  std::array<const char*, (N + ... + 0)> all{};
  auto at = all.begin();
  ((at = std::copy(std::begin(lists), std::end(lists), at)), ...);
  return all;
}

std::span<const Notice> Notices();
std::span<const Message> Messages();
std::span<const Sound> Sounds();
// Every layout the code reads, collected from the classes that read them (Scene/LayoutNeeds.cpp).
std::span<const Layout> Layouts();

}  // namespace ContentNeeds
