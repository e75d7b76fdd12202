// RoleOwnKeep: which roles the player owns — one character per role id, '1' owned and '0' not;
// index 0 stands for no role. The same string travels to the server as "RoleZip".
#pragma once

#include <cstdint>
#include <string>

#include "Keep/KeepData.h"
#include "Keep/Zippable.h"

class RoleOwnKeep : public KeepData, public Zippable {
 public:
  int GetMemorySize() override { return static_cast<int>(4 + flags_.size()); }
  void Save(KeepWriter& cursor) override;
  bool Read(int version, KeepReader& cursor) override;
  int GetCheckValue() override;

  // Replaces the flags exactly, however long.
  void SetZipData(const char* data, int length) override;
  const char* GetZipData() override { return flags_.c_str(); }
  const std::string& GetFlags() const { return flags_; }
  int GetLength() const { return static_cast<int>(flags_.size()); }

  bool operator[](int id) const {
    return id >= 0 && id < GetLength() && flags_[static_cast<size_t>(id)] == '1';
  }
  // Whether the role could be granted: not role 0 and not owned yet.
  bool SetOwnRoleCheck(uint16_t id) const { return id != 0 && !(*this)[id]; }
  bool _SetOwnRole(uint16_t id);

 private:
  std::string flags_;
};
