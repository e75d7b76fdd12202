// PreloadData: one row of "Data/Preload.json" — a sprite sheet (its frame list and picture,
// and the pixel format to hold it in) or a layout animation to load before the home screen.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

template <typename Row>
class JsonRow;

enum PreloadType : int32_t {
  ePreloadSheet = 1,
  ePreloadAnimation = 2,
};

struct PreloadData {
  PreloadData() = default;
  explicit PreloadData(const JsonRow<PreloadData>& row);
  // The members a row reads.
  static constexpr std::array<std::string_view, 6> kColumns = {"Type",   "Format", "Load",
                                                               "Unload", "Param1", "Param2"};

  int32_t Type = 0;    // 1 sheet, 2 layout animation; any other value loads nothing
  int32_t Format = 0;  // the sheet's pixel format, as the engine numbers them
  uint8_t Load = 0;    // kept as read; nothing acts on it
  uint8_t Unload = 0;  // kept as read; nothing acts on it
  std::string Param1;  // sheet: frame list; animation: layout file
  std::string Param2;  // sheet: picture
};
