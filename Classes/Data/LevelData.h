// LevelData: one player level of "Data/PlayersLv.json".
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

template <typename Row>
class JsonRow;

struct LevelData {
  LevelData() = default;
  explicit LevelData(const JsonRow<LevelData>& row);
  // The members a row reads.
  static constexpr std::array<std::string_view, 5> kColumns = {"PlayersLv", "PlayersLvExp", "PlayersType1",
                                                               "PlayersType2", "PlayersType3"};
  uint16_t Key() const { return PlayersLv; }

  uint16_t PlayersLv = 0;
  int32_t PlayersLvExp = 0;   // highest total experience that still belongs to this level
  uint16_t PlayersType1 = 0;  // score bonus in percent
  uint16_t PlayersType2 = 0;  // coin bonus in percent
  uint16_t PlayersType3 = 0;  // experience bonus in percent
};
