// RoleOwnKeep: the owned-role flags.
#include "Keep/RoleOwnKeep.h"

#include "Keep/KeepGuard.h"
#include "Keep/KeepReader.h"
#include "Keep/KeepWriter.h"

void RoleOwnKeep::Save(KeepWriter& cursor) {
  cursor.Block(flags_);
}

bool RoleOwnKeep::Read(int version, KeepReader& cursor) {
  (void)version;
  const char* data = nullptr;
  int32_t length = 0;
  if (!cursor.Block(data, length)) return false;
  SetZipData(data, length);
  return true;
}

int RoleOwnKeep::GetCheckValue() {
  return KeepGuard::Hash(flags_.data(), flags_.size());
}

void RoleOwnKeep::SetZipData(const char* data, int length) {
  flags_.assign(data != nullptr && length > 0 ? data : "",
                data != nullptr && length > 0 ? static_cast<size_t>(length) : 0);
  UpdateCheckValue();
}

bool RoleOwnKeep::_SetOwnRole(uint16_t id) {
  if (id == 0) return false;
  if (static_cast<size_t>(id) + 1 > flags_.size()) flags_.resize(static_cast<size_t>(id) + 1, '0');
  if (flags_[id] == '1') return false;
  flags_[id] = '1';
  UpdateCheckValue();
  return true;
}
