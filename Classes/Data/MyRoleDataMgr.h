// MyRoleDataMgr: the roles of "Data/Role.json" by RoleID, a second index by gallery order, and
// a uniform draw of one role.
#pragma once

#include <cstdint>
#include <map>

#include "Data/RoleData.h"
#include "Data/TableDataMgr.h"

class MyRoleDataMgr : public TableDataMgr<uint16_t, RoleData> {
 public:
  static constexpr const char* kPath = "Data/Role.json";

  MyRoleDataMgr() { InitData(); }
  void InitData();
  void ClearData() override;

  const RoleData* GetOrderData(uint16_t order) const;
  // Every role equally likely; the default row when the table is empty.
  const RoleData* GetRandomData() const;
  const std::map<uint16_t, const RoleData*>& GetOrderRows() const { return order_; }

 private:
  // Only rows that are in the main index: a row replaced by a later one with the same RoleID
  // leaves this index too, so it never points at a freed row.
  std::map<uint16_t, const RoleData*> order_;
};
