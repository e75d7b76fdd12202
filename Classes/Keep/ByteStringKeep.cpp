// ByteStringKeep: one length-prefixed byte string.
#include "Keep/ByteStringKeep.h"

#include "Keep/KeepGuard.h"
#include "Keep/KeepReader.h"
#include "Keep/KeepWriter.h"

// Stores the bytes as one length-prefixed block, matching the size GetMemorySize reports. Reading
// passes the block on to SetZipData, and the guard value hashes the bytes held.
void ByteStringKeep::Save(KeepWriter& cursor) {
  cursor.Block(bytes_);
}

bool ByteStringKeep::Read(int version, KeepReader& cursor) {
  (void)version;
  const char* data = nullptr;
  int32_t length = 0;
  // A failed read leaves the current bytes untouched.
  if (!cursor.Block(data, length)) return false;
  SetZipData(data, length);
  return true;
}

int ByteStringKeep::GetCheckValue() {
  return KeepGuard::Hash(bytes_.data(), bytes_.size());
}
