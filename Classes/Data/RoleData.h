// RoleData: one playable character of "Data/Role.json".
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

template <typename Row>
class JsonRow;

struct RoleData {
  RoleData() = default;
  explicit RoleData(const JsonRow<RoleData>& row);
  // The members a row reads.
  static constexpr std::array<std::string_view, 10> kColumns = {
      "RoleID",   "RolePlus1",     "RolePlus2",    "RolePlus3", "AchievementID",
      "RolePath", "RoleStandPath", "RoleHeadPath", "RolePS",    "RoleOrder"};
  uint16_t Key() const { return RoleID; }

  uint16_t RoleID = 0;
  uint16_t RolePlus1 = 0;      // score bonus in percent while owned
  uint16_t RolePlus2 = 0;      // coin bonus in percent while owned
  uint16_t RolePlus3 = 0;      // experience bonus in percent while owned
  uint16_t AchievementID = 0;  // the achievement step that grants the role (0 = none)
  std::string RolePath;        // layout of the animated figure
  std::string RoleStandPath;   // layout of the standing figure in the gallery
  std::string RoleHeadPath;    // head picture (a sprite frame name)
  std::string RolePS;          // gallery note; the file's "null" reads as empty
  uint16_t RoleOrder = 0;      // gallery order; key of the second index
};
