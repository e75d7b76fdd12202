// Loading the roles with their order index.
#include "Data/MyRoleDataMgr.h"

#include <cstdlib>
#include <iterator>
#include <memory>
#include <utility>

// Moves each row read onto the heap, hands it to the keyed table and indexes the same object by
// RoleOrder, so the second index borrows what the table owns. Clearing therefore drops the
// borrowed pointers before the rows.
void MyRoleDataMgr::InitData() {
  ClearData();
  DataReader<RoleData> reader(kPath);
  for (RoleData& read : reader.TakeRows()) {
    auto row = std::make_unique<RoleData>(std::move(read));
    const RoleData* stored = row.get();
    const std::unique_ptr<RoleData> replaced = table_.Put(stored->RoleID, std::move(row));
    // The displaced row is still held here, so its entry can be found by address before it is
    // freed.
    if (replaced != nullptr)
      std::erase_if(order_, [&](const auto& entry) { return entry.second == replaced.get(); });
    order_[stored->RoleOrder] = stored;
  }
}

void MyRoleDataMgr::ClearData() {
  order_.clear();
  TableDataMgr::ClearData();
}

const RoleData* MyRoleDataMgr::GetOrderData(uint16_t order) const {
  const auto it = order_.find(order);
  return it == order_.end() ? &table_.Default() : it->second;
}

const RoleData* MyRoleDataMgr::GetRandomData() const {
  const RowMap& rows = GetRows();
  if (rows.empty()) return &table_.Default();
  // With 5 rows and a draw of 17, n is 2: the third row in key order.
  const auto n = static_cast<size_t>(lrand48()) % rows.size();
  return std::next(rows.begin(), static_cast<std::ptrdiff_t>(n))->second.get();
}
