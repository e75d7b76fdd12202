// DataTable<Key, Row>: the rows of one table by key, in ascending key order, with the default
// row that every lookup of a missing key returns (never null). A later row with the same key
// replaces the earlier one.
#pragma once

#include <map>
#include <memory>
#include <utility>

template <typename Key, typename Row>
class DataTable {
 public:
  using RowMap = std::map<Key, std::unique_ptr<Row>>;

  const Row* Get(const Key& key) const {
    const auto it = rows_.find(key);
    return it == rows_.end() ? &default_ : it->second.get();
  }
  // Stores the row and hands back the row it replaced (null when the key was new).
  std::unique_ptr<Row> Put(const Key& key, std::unique_ptr<Row> row) {
    std::unique_ptr<Row>& slot = rows_[key];
    std::swap(slot, row);
    return row;
  }
  void Clear() { rows_.clear(); }

  const RowMap& Rows() const { return rows_; }
  const Row& Default() const { return default_; }

 private:
  RowMap rows_;
  Row default_;
};
