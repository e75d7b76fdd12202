// TableDataMgr<Key, Row>: what every table manager shares: the rows by key, lookups that
// return the default row for a missing key, and clearing on Destroy. Each manager adds
// InitData, which reads its file and decides each row's key.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Base/Singletonable.h"
#include "Data/DataReader.h"
#include "Data/DataTable.h"

template <typename Key, typename Row>
class TableDataMgr : public Singletonable {
 public:
  using RowMap = typename DataTable<Key, Row>::RowMap;

  void Destroy() override { ClearData(); }
  virtual void ClearData() { table_.Clear(); }

  const Row* GetData(const Key& key) const { return table_.Get(key); }
  const Row* TryGetData(const Key& key) const { return table_.Get(key); }
  // Every row in ascending key order, for callers and checks that walk the whole table.
  const RowMap& GetRows() const { return table_.Rows(); }

 protected:
  // Replaces the rows by those of `path`; keyOf(position, row) gives each row's key.
  template <typename KeyOf>
  void LoadRows(const std::string& path, KeyOf keyOf) {
    ClearData();
    DataReader<Row> reader(path);
    std::vector<Row> rows = reader.TakeRows();
    for (uint32_t position = 0; position < rows.size(); ++position) {
      const Key key = keyOf(position, rows[position]);
      table_.Put(key, std::make_unique<Row>(std::move(rows[position])));
    }
  }
  void LoadRows(const std::string& path) {
    LoadRows(path, [](uint32_t, const Row& row) { return row.Key(); });
  }

  DataTable<Key, Row> table_;
};
