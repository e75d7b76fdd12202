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
  void Put(const Key& key, std::unique_ptr<Row> row) { rows_[key] = std::move(row); }
  void Clear() { rows_.clear(); }

  const RowMap& Rows() const { return rows_; }
  const Row& Default() const { return default_; }

 private:
  RowMap rows_;
  Row default_;
};
