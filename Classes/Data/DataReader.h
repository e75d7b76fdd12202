// DataReader<Row>: reads one table file through the file utilities and parses it. The row
// type only tells the instantiations apart; all parsing is in DataReaderCore.
#pragma once

#include <cstdint>
#include <string>

#include "Data/DataReaderCore.h"
#include "Data/JsonRow.h"
#include "Engine/assets/FileUtils.h"

template <typename Row>
class DataReader : public DataReaderCore {
 public:
  explicit DataReader(const std::string& path) : DataReader(path, vx::FileUtils::Get().ReadText(path)) {}

  // Calls visit(position, row) for every row in file order.
  template <typename Visit>
  void ForEachRow(Visit visit) const {
    for (uint32_t i = 0; i < GetCount(); ++i) visit(i, JsonRow(GetRow(i)));
  }

 private:
  DataReader(const std::string& path, const std::string& text)
      : DataReaderCore(path, text.data(), text.size()) {}
};
