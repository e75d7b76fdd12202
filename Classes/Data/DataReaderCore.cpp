// The SAX handler of the table reader and its two error lines.
#include "Data/DataReaderCore.h"

#include <rapidjson/error/error.h>
#include <rapidjson/reader.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

#include "Base/MyDebug.h"
#include "Base/MySingleton.h"
#include "Engine/base/BoundedJson.h"

namespace {

using Cell = RowCells::Cell;
using Type = RowCells::Type;

// Depth of the values the handler looks at: the root array, a row, a member, an element of an
// array member and a part of such an element.
enum Depth : unsigned { kRoot = 0, kRow = 1, kMember = 2, kStep = 3, kPart = 4 };

Cell Make(Type type, int64_t integer = 0, double number = 0, std::string_view text = {}) {
  Cell cell;
  cell.type = type;
  cell.integer = integer;
  cell.number = number;
  cell.text = text;
  return cell;
}

class RowHandler {
 public:
  RowHandler(std::span<const std::string_view> columns, DataReaderCore::RowSink sink, void* target)
      : columns_(columns), cells_(columns.size()), sink_(sink), target_(target) {
    predicted_.fill(-1);
  }

  bool RootIsArray() const { return rootIsArray_; }
  uint32_t Count() const { return count_; }
  bool StoppedAtNumber() const { return tooBig_; }

  bool Null() { return Value({}); }
  bool Bool(bool) { return Value(Make(Type::kOther)); }
  bool Int(int i) { return Value(Make(Type::kInt, i)); }
  bool Uint(unsigned u) { return Value(Make(Type::kInt, u)); }
  bool Int64(int64_t i) { return Value(Make(Type::kInt, i)); }
  bool Uint64(uint64_t u) {
    const bool fits = u <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max());
    return Value(Make(fits ? Type::kInt : Type::kUint64, static_cast<int64_t>(u)));
  }
  // The parser reads some numbers past the largest double as infinity instead of refusing them
  // as it does 1e400: refused the same way.
  bool Double(double d) {
    if (std::isfinite(d)) return Value(Make(Type::kDouble, 0, d));
    tooBig_ = true;
    return false;
  }
  bool RawNumber(const char*, rapidjson::SizeType, bool) { return Value(Make(Type::kOther)); }
  bool String(const char* s, rapidjson::SizeType n, bool) {
    return Value(Make(Type::kString, 0, 0, std::string_view(s, n)));
  }
  bool Key(const char* s, rapidjson::SizeType n, bool) {
    if (depth_ == kMember && rowIsObject_) {
      column_ = Match(std::string_view(s, n));
      arrayColumn_ = -1;
    }
    return true;
  }
  bool StartObject() {
    if (depth_ == kRow && rootIsArray_) {
      BeginRow();
      rowIsObject_ = true;
    } else {
      Value(Make(Type::kOther));
    }
    return Enter();
  }
  bool EndObject(rapidjson::SizeType) {
    if (--depth_ == kRow && rowIsObject_) {
      rowIsObject_ = false;
      EmitRow();
    }
    return true;
  }
  bool StartArray() {
    if (depth_ == kRoot) {
      rootIsArray_ = true;
    } else {
      Value(Make(Type::kArray));
    }
    return Enter();
  }
  bool EndArray(rapidjson::SizeType) {
    --depth_;
    return true;
  }

 private:
  // Deeper than the bound the parse stops (kParseErrorTermination), before its recursion can
  // exhaust the stack.
  bool Enter() { return ++depth_ <= vx::BoundedJson::kMaxDepth; }

  // A value (or the start of an array) at the current depth.
  bool Value(const Cell& value) {
    switch (depth_) {
      case kRow:
        if (!rootIsArray_) break;
        // An element that is not an object is a row of zeros.
        BeginRow();
        EmitRow();
        break;
      case kMember:
        if (!rowIsObject_ || column_ < 0) break;
        cells_[column_] = value;
        if (value.type == Type::kArray) {
          arrayColumn_ = column_;
          cells_[column_].firstStep = static_cast<uint32_t>(steps_.size());
        }
        column_ = -1;
        break;
      case kStep:
        inStep_ = arrayColumn_ >= 0 && value.type == Type::kArray;
        if (inStep_) {
          steps_.emplace_back();
          ++cells_[arrayColumn_].stepCount;
          part_ = 0;
        }
        break;
      case kPart:
        if (!inStep_) break;
        if (part_ < 3 && (value.type == Type::kInt || value.type == Type::kUint64))
          steps_.back().parts[part_] = value.integer;
        ++part_;
        break;
      default:
        break;
    }
    return true;
  }

  void BeginRow() {
    std::fill(cells_.begin(), cells_.end(), Cell{});
    steps_.clear();
    seen_ = 0;
    ordinal_ = 0;
    column_ = -1;
    arrayColumn_ = -1;
    inStep_ = false;
  }

  void EmitRow() {
    sink_(target_, RowCells(cells_, steps_));
    ++count_;
  }

  // The column of a member key, or -1 for an unknown key or one the row already had. Rows of a
  // table list their members in the same order, so the column of the member at the same place
  // in the previous row is tried first: one comparison per member instead of a search.
  int32_t Match(std::string_view key) {
    const uint32_t ordinal = ordinal_++;
    int32_t column = ordinal < predicted_.size() ? predicted_[ordinal] : -1;
    if (column < 0 || columns_[column] != key) {
      column = -1;
      for (size_t i = 0; i < columns_.size() && column < 0; ++i) {
        if (columns_[i] == key) column = static_cast<int32_t>(i);
      }
      if (ordinal < predicted_.size()) predicted_[ordinal] = column;
    }
    if (column < 0) return -1;
    const uint64_t bit = uint64_t{1} << column;
    if ((seen_ & bit) != 0) return -1;
    seen_ |= bit;
    return column;
  }

  std::span<const std::string_view> columns_;
  std::vector<Cell> cells_;
  std::vector<RowStep> steps_;
  std::array<int32_t, 64> predicted_{};
  DataReaderCore::RowSink sink_;
  void* target_;
  unsigned depth_ = 0;
  bool rootIsArray_ = false;
  bool rowIsObject_ = false;
  bool inStep_ = false;
  int32_t column_ = -1;
  int32_t arrayColumn_ = -1;
  uint32_t part_ = 0;
  uint32_t ordinal_ = 0;
  uint64_t seen_ = 0;
  uint32_t count_ = 0;
  bool tooBig_ = false;
};

}  // namespace

int64_t RowCells::Int(uint32_t column) const {
  const Cell& cell = cells_[column];
  return cell.type == Type::kInt || cell.type == Type::kUint64 ? cell.integer : 0;
}

double RowCells::Number(uint32_t column) const {
  const Cell& cell = cells_[column];
  switch (cell.type) {
    case Type::kInt:
      return static_cast<double>(cell.integer);
    case Type::kUint64:
      return static_cast<double>(static_cast<uint64_t>(cell.integer));
    case Type::kDouble:
      return cell.number;
    default:
      return 0.0;
  }
}

std::string_view RowCells::Text(uint32_t column) const {
  const Cell& cell = cells_[column];
  return cell.type == Type::kString ? cell.text : std::string_view();
}

std::span<const RowStep> RowCells::Steps(uint32_t column) const {
  const Cell& cell = cells_[column];
  if (cell.type != Type::kArray) return {};
  return steps_.subspan(cell.firstStep, cell.stepCount);
}

DataReaderCore::DataReaderCore(const std::string& path, char* text, std::span<const std::string_view> columns,
                               RowSink sink, void* target) {
  static char empty[] = "";
  RowHandler handler(columns, sink, target);
  rapidjson::InsituStringStream stream(text != nullptr ? text : empty);
  rapidjson::Reader reader;
  const rapidjson::ParseResult parsed = reader.Parse<rapidjson::kParseInsituFlag>(stream, handler);
  if (parsed.IsError()) {
    parseError_ =
        handler.StoppedAtNumber() ? rapidjson::kParseErrorNumberTooBig : static_cast<int>(parsed.Code());
    MySingleton<MyDebug>::GetInstance()->Error(eResultParseTable, "DataReader parse %s error %d",
                                               path.c_str(), parseError_);
    return;
  }
  if (!handler.RootIsArray()) {
    MySingleton<MyDebug>::GetInstance()->Error(eResultParseTable, "DataReader parse %s error, is not array",
                                               path.c_str());
    return;
  }
  valid_ = true;
  count_ = handler.Count();
}
