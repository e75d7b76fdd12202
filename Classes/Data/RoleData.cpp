// Reading a role row.
#include "Data/RoleData.h"

#include "Data/JsonRow.h"

namespace {
// Builds a role from its row, cutting the integer columns to 16 bits. The gallery note alone
// passes through a filter that empties it when the whole text is exactly "null"; the match is
// case-sensitive, and the path columns are kept as read.
std::string NoteOf(const std::string& text) {
  return text == "null" ? std::string() : text;
}
}  // namespace

RoleData::RoleData(const JsonRow<RoleData>& row)
    : RoleID(static_cast<uint16_t>(row.Int<"RoleID">())),
      RolePlus1(static_cast<uint16_t>(row.Int<"RolePlus1">())),
      RolePlus2(static_cast<uint16_t>(row.Int<"RolePlus2">())),
      RolePlus3(static_cast<uint16_t>(row.Int<"RolePlus3">())),
      AchievementID(static_cast<uint16_t>(row.Int<"AchievementID">())),
      RolePath(row.String<"RolePath">()),
      RoleStandPath(row.String<"RoleStandPath">()),
      RoleHeadPath(row.String<"RoleHeadPath">()),
      RolePS(NoteOf(row.String<"RolePS">())),
      RoleOrder(static_cast<uint16_t>(row.Int<"RoleOrder">())) {}
