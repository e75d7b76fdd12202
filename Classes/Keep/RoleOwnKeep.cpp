// RoleOwnKeep: the owned-role flags.
#include "Keep/RoleOwnKeep.h"

void RoleOwnKeep::SetZipData(const char* data, int length) {
  // The explicit length keeps zero bytes inside the data; null or a length below 1 clears the
  // flags.
  bytes_.assign(data != nullptr && length > 0 ? data : "",
                data != nullptr && length > 0 ? static_cast<size_t>(length) : 0);
  UpdateCheckValue();
}

bool RoleOwnKeep::_SetOwnRole(uint16_t id) {
  if (id == 0) return false;
  // Granting role 5 on three flags grows them to six, the gap filled as not owned.
  if (static_cast<size_t>(id) + 1 > bytes_.size()) bytes_.resize(static_cast<size_t>(id) + 1, '0');
  if (bytes_[id] == '1') return false;
  bytes_[id] = '1';
  UpdateCheckValue();
  return true;
}
