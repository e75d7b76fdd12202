// DataReaderCore: reads the rows of one table file with a SAX handler, without building a
// document. The caller names the columns its rows read; every member key is matched to a
// column once, and each finished row is handed over as a small array of cells. It is the one
// entry point for table bytes (the game, the content linter and the fuzz target all go through
// it, by way of DataReader<Row>).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// One award-like step of an array-of-arrays member: its first three integer parts (missing
// and non-integer parts read 0).
struct RowStep {
  int64_t parts[3] = {0, 0, 0};
};

// The values of one row by column. A row that is not an object, a missing member and a member
// of the wrong JSON type all read as 0 or empty text, so no table reads a value with the wrong
// type. Of two members with the same key the first counts.
class RowCells {
 public:
  enum class Type : uint8_t { kNone, kInt, kUint64, kDouble, kString, kArray, kOther };
  struct Cell {
    Type type = Type::kNone;
    int64_t integer = 0;  // kInt, kUint64 (its bits)
    double number = 0;    // kDouble
    std::string_view text;
    uint32_t firstStep = 0;  // kArray: its steps in Steps()
    uint32_t stepCount = 0;
  };

  RowCells(std::span<const Cell> cells, std::span<const RowStep> steps) : cells_(cells), steps_(steps) {}

  // An integer as a signed 64-bit value (an unsigned one beyond that range keeps its low 64
  // bits); anything but a JSON integer reads 0.
  int64_t Int(uint32_t column) const;
  // A number as a double (integers included); anything else reads 0.
  double Number(uint32_t column) const;
  std::string_view Text(uint32_t column) const;
  // The elements of an array member that are arrays, in order; empty for anything else.
  std::span<const RowStep> Steps(uint32_t column) const;

 private:
  std::span<const Cell> cells_;
  std::span<const RowStep> steps_;
};

class DataReaderCore {
 public:
  using RowSink = void (*)(void* target, const RowCells& cells);

  // Parses `text` (NUL-terminated; it ends at its first NUL) in place, so the text is changed.
  // Calls sink(target, cells) for every element of the root array in order. On a parse error
  // or a root that is not an array it logs one 1025 error line naming `path`; rows handed over
  // before a parse error was found are then to be dropped by the caller.
  DataReaderCore(const std::string& path, char* text, std::span<const std::string_view> columns, RowSink sink,
                 void* target);

  bool IsValid() const { return valid_; }
  // The parser's error code, 0 when the text parsed (even if its root is not an array).
  int GetParseError() const { return parseError_; }
  uint32_t GetCount() const { return count_; }

 private:
  int parseError_ = 0;
  bool valid_ = false;
  uint32_t count_ = 0;
};
