// PlayerKeep: the profile's first block — the base record and the four account strings (the
// server's account id, the server's id of the linked Facebook account, the Facebook user id,
// the player name). Each string is stored as a length byte counting its NUL, then the bytes.
#pragma once

#include <memory>
#include <string>

#include "Keep/KeepData.h"
#include "Keep/PlayerBaseInfo.h"

class PlayerKeep : public KeepData {
 public:
  // A stored string holds at most 254 bytes so that its length byte (which counts the NUL)
  // fits; a longer one is cut at a UTF-8 character boundary.
  static constexpr size_t kMaxStringBytes = 254;

  PlayerKeep();

  int GetMemorySize() override;
  void Save(KeepWriter& cursor) override;
  bool Read(int version, KeepReader& cursor) override;
  // Over the base record only: the account strings are set by the server layer, which does
  // not refresh the guard.
  int GetCheckValue() override;

  PlayerBaseInfo& Base() { return *base_; }
  const PlayerBaseInfo& Base() const { return *base_; }
  void ReplaceBase(std::unique_ptr<PlayerBaseInfo> base) { base_ = std::move(base); }

  // The number of bytes of `text` that are stored.
  static size_t StoredLength(const std::string& text);

  std::string accountID_;      // "ObjID"
  std::string facebookID_;     // "FBObjID"; empty while not linked
  std::string facebookToken_;  // "FBID"
  std::string name_;

 private:
  std::unique_ptr<PlayerBaseInfo> base_;
};
