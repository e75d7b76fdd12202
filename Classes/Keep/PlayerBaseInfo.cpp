// PlayerBaseInfo: its 56 stored bytes.
#include "Keep/PlayerBaseInfo.h"

#include <cstring>

#include "Keep/KeepReader.h"
#include "Keep/KeepWriter.h"

// The order fixes the offsets: two 16-bit and six 32-bit fields fill 28 bytes, the padding brings
// that to 32, and three 64-bit fields end at 56. PlayerKeep also hashes these bytes, so a
// reordering changes both file and check value.
void PlayerBaseInfo::Save(KeepWriter& cursor) const {
  cursor.U16(roleID_);
  cursor.U16(friendNumber_);
  cursor.I32(exp_);
  cursor.I32(diamond_);
  cursor.I32(allGames_);
  cursor.I32(winGames_);
  cursor.I32(allQAs_);
  cursor.I32(winQAs_);
  cursor.Bytes(padding_, sizeof padding_);
  cursor.I64(money_);
  cursor.I64(winMoney_);
  cursor.I64(farmTime_);
}

bool PlayerBaseInfo::Read(KeepReader& cursor) {
  // Filled aside and assigned only when every field was read, so short input leaves the record
  // unchanged.
  PlayerBaseInfo read;
  const uint8_t* padding = nullptr;
  if (!cursor.U16(read.roleID_) || !cursor.U16(read.friendNumber_) || !cursor.I32(read.exp_) ||
      !cursor.I32(read.diamond_) || !cursor.I32(read.allGames_) || !cursor.I32(read.winGames_) ||
      !cursor.I32(read.allQAs_) || !cursor.I32(read.winQAs_) || !cursor.Take(sizeof padding_, padding) ||
      !cursor.I64(read.money_) || !cursor.I64(read.winMoney_) || !cursor.I64(read.farmTime_))
    return false;
  std::memcpy(read.padding_, padding, sizeof padding_);
  *this = read;
  return true;
}
