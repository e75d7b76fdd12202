// Zippable: a block whose contents also travel to and from the game server as one string
// (the owned roles and the skill levels).
#pragma once

class Zippable {
 public:
  virtual ~Zippable() = default;
  // Replaces the block's bytes with `length` bytes at `data`.
  virtual void SetZipData(const char* data, int length) = 0;
  // The block's bytes, NUL-terminated.
  virtual const char* GetZipData() = 0;
};
