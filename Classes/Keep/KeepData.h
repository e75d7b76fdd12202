// KeepData: the base of every saved record block and of the two saved records. A block knows
// its payload size, writes itself at a cursor and reads itself back, and keeps a guard value
// over its live contents so that a change made behind the game's back (a memory editor) is
// noticed before it is saved or spent.
#pragma once

#include <cstdint>

class KeepWriter;
class KeepReader;

class KeepData {
 public:
  virtual ~KeepData() = default;

  // Payload bytes the block writes.
  virtual int GetMemorySize() = 0;
  // Writes exactly GetMemorySize() bytes at the cursor.
  virtual void Save(KeepWriter& cursor) = 0;
  // Reads the block; false when the bytes end before the block does or a stored length is
  // impossible. A block may be half changed then; records read into fresh blocks and keep
  // them only when the whole payload read.
  virtual bool Read(int version, KeepReader& cursor) = 0;
  virtual bool Check() { return checkValue_ == GetCheckValue(); }
  virtual void UpdateCheckValue() { checkValue_ = GetCheckValue(); }
  virtual int GetCheckValue() { return 0; }

 protected:
  int32_t checkValue_ = 0;
};
