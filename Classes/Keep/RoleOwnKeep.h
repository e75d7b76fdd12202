// RoleOwnKeep: which roles the player owns — one character per role id, '1' owned and '0' not;
// index 0 stands for no role. The same string travels to the server as "RoleZip".
#pragma once

#include <cstdint>
#include <string>

#include "Keep/ByteStringKeep.h"

class RoleOwnKeep : public ByteStringKeep {
 public:
  // Replaces the flags exactly, however long.
  void SetZipData(const char* data, int length) override;
  const std::string& GetFlags() const { return bytes_; }

  bool operator[](int id) const {
    return id >= 0 && id < GetLength() && bytes_[static_cast<size_t>(id)] == '1';
  }
  // Whether the role could be granted: not role 0 and not owned yet.
  bool SetOwnRoleCheck(uint16_t id) const { return id != 0 && !(*this)[id]; }
  bool _SetOwnRole(uint16_t id);
};
