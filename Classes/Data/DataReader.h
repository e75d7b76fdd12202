// DataReader<Row>: reads one table file straight into rows held in one vector, in file order.
// The file's text is parsed in place, and every row is built from its cells as soon as the
// parser has read it. On a parse error or a root that is not an array the reader holds no
// rows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "Data/DataReaderCore.h"
#include "Data/JsonRow.h"
#include "Engine/assets/FileUtils.h"

template <typename Row>
class DataReader {
  static_assert(Row::kColumns.size() <= 64, "a row reads at most 64 columns");

 public:
  explicit DataReader(const std::string& path) : DataReader(path, vx::FileUtils::Get().ReadText(path)) {}
  // From bytes in memory (they end at `size` or at a NUL, whichever comes first).
  DataReader(const std::string& path, const char* bytes, size_t size)
      : DataReader(path, bytes != nullptr ? std::string(bytes, size) : std::string()) {}
  DataReader(const DataReader&) = delete;
  DataReader& operator=(const DataReader&) = delete;

  bool IsValid() const { return core_.IsValid(); }
  // The parser's error code, 0 when the text parsed (even if its root is not an array).
  int GetParseError() const { return core_.GetParseError(); }
  uint32_t GetCount() const { return static_cast<uint32_t>(rows_.size()); }
  const std::vector<Row>& Rows() const { return rows_; }
  std::vector<Row> TakeRows() { return std::move(rows_); }

 private:
  DataReader(const std::string& path, std::string text)
      : core_(path, text.data(), Row::kColumns, &AddRow, this) {
    if (!core_.IsValid()) rows_.clear();
  }

  static void AddRow(void* target, const RowCells& cells) {
    static_cast<DataReader*>(target)->rows_.emplace_back(JsonRow<Row>(cells));
  }

  std::vector<Row> rows_;  // before core_, which fills it while it is built
  DataReaderCore core_;
};
