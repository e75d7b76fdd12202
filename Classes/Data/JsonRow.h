// JsonRow<Row>: typed reads of one table row by member name. Row::kColumns lists the members
// the row type reads; each name is turned into its column at compile time (a name missing from
// the list does not compile), so reading a row costs no lookups.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "Data/DataReaderCore.h"

// A member name as a template argument.
template <size_t N>
struct ColumnName {
  consteval ColumnName(const char (&name)[N]) { std::copy_n(name, N, text); }
  constexpr std::string_view View() const { return {text, N - 1}; }
  char text[N] = {};
};

template <typename Row>
class JsonRow {
 public:
  explicit JsonRow(const RowCells& cells) : cells_(cells) {}

  // An integer member as a signed 64-bit value (an unsigned one beyond that range keeps its
  // low 64 bits); anything but a JSON integer reads 0. Narrower fields keep the low bits.
  template <ColumnName kName>
  int64_t Int() const {
    return cells_.Int(Column<kName>());
  }
  // A number member as a double (integers included); anything else reads 0.
  template <ColumnName kName>
  double Number() const {
    return cells_.Number(Column<kName>());
  }
  template <ColumnName kName>
  std::string String() const {
    return std::string(cells_.Text(Column<kName>()));
  }
  // The elements of an array member that are arrays, with their first three integer parts.
  template <ColumnName kName>
  std::span<const RowStep> Steps() const {
    return cells_.Steps(Column<kName>());
  }

 private:
  template <ColumnName kName>
  static consteval uint32_t Column() {
    for (size_t i = 0; i < Row::kColumns.size(); ++i) {
      if (Row::kColumns[i] == kName.View()) return static_cast<uint32_t>(i);
    }
    throw "the member is not among the row's columns";
  }

  const RowCells& cells_;
};
