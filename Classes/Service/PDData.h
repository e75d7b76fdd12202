// PDData: the summary of a server profile the player may choose to keep when linking.
#pragma once

#include <cstdint>

struct PDData {
  int32_t level_ = 0;
  int64_t money_ = 0;
  int32_t diamond_ = 0;
  int32_t roleCount_ = 0;  // '1' characters of the server's owned-roles string
  int32_t allGames_ = 0;
  int32_t winGames_ = 0;
};
