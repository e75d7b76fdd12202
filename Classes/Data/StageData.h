// StageData: one stage of "Data/Level.json" (the file calls stages levels).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

template <typename Row>
class JsonRow;

struct StageData {
  // The default row: an opponent of a missing stage answers after 0.01 s and always hits.
  StageData() = default;
  explicit StageData(const JsonRow<StageData>& row);
  // The members a row reads.
  static constexpr std::array<std::string_view, 13> kColumns = {
      "LevelID",       "LevelName",    "Level_OpenMoney", "Level_Cost",    "Level_QuestionNB",
      "Level_Players", "Level_Time",   "Level_WinExp",    "Level_LoseExp", "Level_Speed_L",
      "Level_Speed_M", "Level_Hits_L", "Level_Hits_M"};
  uint16_t Key() const { return LevelID; }

  uint16_t LevelID = 0;
  std::string LevelName;
  int64_t Level_OpenMoney = 0;   // coins needed to unlock the stage
  int64_t Level_Cost = 0;        // entry cost, also the base of the win payout
  uint8_t Level_QuestionNB = 0;  // statements per match
  uint8_t Level_Players = 0;     // participants, the player included
  float Level_Time = 0;          // seconds per statement
  int32_t Level_WinExp = 0;
  int32_t Level_LoseExp = 0;
  float Level_Speed_L = 0.01f;  // lowest opponent answer delay in seconds
  float Level_Speed_M = 0;      // width of the delay range: the file's upper bound minus the lower
  uint8_t Level_Hits_L = 100;   // lowest opponent hit rate in percent
  uint8_t Level_Hits_M = 0;     // width of the hit-rate range, modulo 256
};
