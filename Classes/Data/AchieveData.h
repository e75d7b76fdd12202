// AchieveData: one step of one achievement kind of "Data/Achievement.json".
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

template <typename Row>
class JsonRow;

struct AchieveData {
  AchieveData() = default;
  explicit AchieveData(const JsonRow<AchieveData>& row);
  // The members a row reads.
  static constexpr std::array<std::string_view, 6> kColumns = {
      "Achievement_Unlock", "Achievement_Kind", "Achievement_Lv", "AchievementType", "RoleID", "SkillKindLv"};
  // Kind (low byte) × 256 + step, so the next step of a kind is key + 1.
  uint16_t Key() const { return static_cast<uint16_t>((Achievement_Kind & 0xFF) * 256 + Achievement_Lv); }

  std::string Achievement_Unlock;  // text describing the step
  int32_t Achievement_Kind = 0;    // the counter the step watches
  uint8_t Achievement_Lv = 0;      // step within the kind
  int64_t AchievementType = 0;     // counter value that completes the step
  uint16_t RoleID = 0;             // role granted (0 = none)
  uint16_t SkillKindLv = 0;        // skill level granted as kind × 256 + level (0 = none)
};
