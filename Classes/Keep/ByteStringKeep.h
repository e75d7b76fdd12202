// ByteStringKeep: a record block that is one byte string after its 32-bit length, and whose bytes
// also travel to and from the game server as one string (the owned roles, the skill levels). The
// guard value covers the bytes.
#pragma once

#include <string>

#include "Keep/KeepData.h"
#include "Keep/Zippable.h"

class ByteStringKeep : public KeepData, public Zippable {
 public:
  int GetMemorySize() override { return static_cast<int>(4 + bytes_.size()); }
  void Save(KeepWriter& cursor) override;
  // Hands the stored bytes to SetZipData, which each block shapes in its own way.
  bool Read(int version, KeepReader& cursor) override;
  int GetCheckValue() override;

  const char* GetZipData() override { return bytes_.c_str(); }
  int GetLength() const { return static_cast<int>(bytes_.size()); }

 protected:
  std::string bytes_;
};
