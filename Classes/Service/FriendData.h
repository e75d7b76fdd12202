// FriendData: one Facebook friend — the social network's id, name and picture, and the
// server's numbers for that friend.
#pragma once

#include <cstdint>
#include <string>

struct FriendData {
  std::string facebookID_;  // key of the friend map
  std::string name_;
  std::string pictureUrl_;
  int32_t roleID_ = 0;
  int32_t level_ = 0;
  int32_t allGames_ = 0;
  int32_t winGames_ = 0;
  int64_t winMoney_ = 0;
};
