// ContentNeeds: the rows of the text, notice and sound tables that the game's code asks for by
// number, with the printf conversions each caller formats into them. The content linter checks
// the shipped tables against this list; callers use the same signatures with MyFormat::Template.
#pragma once

#include <cstdint>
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
struct Layout {
  const char* file;
  std::span<const char* const> nodes;
  std::span<const char* const> animations;
};

std::span<const Notice> Notices();
std::span<const Message> Messages();
std::span<const Sound> Sounds();
std::span<const Layout> Layouts();

}  // namespace ContentNeeds
