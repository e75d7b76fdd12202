// RoleData: one playable character of "Data/Role.json".
#pragma once

#include <cstdint>
#include <string>

class JsonRow;

struct RoleData {
  RoleData() = default;
  explicit RoleData(const JsonRow& row);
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
