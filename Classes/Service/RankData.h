// RankData: one row of a world leaderboard. In a board's first row the key is the player's
// own rank.
#pragma once

#include <cstdint>
#include <string>

struct RankData {
  int32_t key_ = 0;
  int32_t roleID_ = 0;
  std::string name_;
  int64_t value_ = 0;  // matches won (board 0) or coins won (board 1)
};
