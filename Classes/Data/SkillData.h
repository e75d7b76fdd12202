// SkillData: one level of one skill kind of "Data/Skill.json".
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

template <typename Row>
class JsonRow;

struct SkillData {
  SkillData() = default;
  explicit SkillData(const JsonRow<SkillData>& row);
  // The members a row reads.
  static constexpr std::array<std::string_view, 8> kColumns = {"Skill_Title", "Skill_Exp",  "Skill_Kind",
                                                               "Skill_Lv",    "Skill_Type", "Skill_OpenLv",
                                                               "Skill_GCoin", "Skill_MCoin"};
  // Kind × 256 + level, so the next level of a kind is key + 1.
  static uint16_t KeyOf(uint8_t kind, uint8_t level) { return static_cast<uint16_t>(kind * 256 + level); }
  uint16_t Key() const { return KeyOf(Skill_Kind, Skill_Lv); }

  std::string Skill_Title;
  std::string Skill_Exp;  // explanation of this level
  uint8_t Skill_Kind = 0;
  uint8_t Skill_Lv = 0;
  int32_t Skill_Type = 0;     // effect value of this level (percent, coins or seconds by kind)
  uint16_t Skill_OpenLv = 0;  // player level needed to buy the next level
  int64_t Skill_GCoin = 0;    // coin price of the next level; -1 on the last level
  int32_t Skill_MCoin = 0;    // diamond price of the next level
};
