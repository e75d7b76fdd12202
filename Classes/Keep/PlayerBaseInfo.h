// PlayerBaseInfo: the fixed 56-byte base record of the profile. It is written and read field
// by field, little-endian, never by copying the struct, so its stored form does not depend on
// the compiler's layout; the four padding bytes at offset 28 are kept as read.
#pragma once

#include <cstdint>

class KeepReader;
class KeepWriter;

struct PlayerBaseInfo {
  static constexpr int kSize = 56;

  void Save(KeepWriter& cursor) const;
  bool Read(KeepReader& cursor);

  uint16_t roleID_ = 0;        // the role the player uses
  uint16_t friendNumber_ = 0;  // highest friend count seen
  int32_t exp_ = 0;
  int32_t diamond_ = 0;
  int32_t allGames_ = 0;  // matches played
  int32_t winGames_ = 0;  // matches won
  int32_t allQAs_ = 0;    // answers given
  int32_t winQAs_ = 0;    // answers right
  uint8_t padding_[4] = {};
  int64_t money_ = 0;     // coins
  int64_t winMoney_ = 0;  // coins won in matches
  int64_t farmTime_ = 0;  // last farm collection, seconds since the epoch
};
