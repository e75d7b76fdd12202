// The enumerations of the profile: skill kinds, the counters achievements watch, and the kinds
// of mission awards.
#pragma once

// Index of a skill kind in the skill levels; each feeds one profile value.
enum SkillType : int {
  eSkillNone = 0,
  eSkillCoin = 1,     // coin bonus, percent
  eSkillScore = 2,    // score bonus, percent
  eSkillStorage = 3,  // farm storage, coins
  eSkillCombo = 4,    // combo bonus, percent per step of the longest run of right answers
  eSkillExp = 5,      // experience bonus, percent
  eSkillFarmGap = 6,  // farm interval, seconds per coin
  eSkillCount = 7,
};

// The counter an achievement kind watches.
enum AcheiveType : int {
  eAcheiveWinGames = 1,
  eAcheiveLoseGames = 2,
  eAcheiveWinQAs = 3,
  eAcheiveFriends = 4,
  eAcheiveAllGames = 5,
  eAcheiveWinMoney = 6,
  eAcheiveLevel = 7,
};

// What a mission award step pays.
enum RewardType : int {
  eRewardMoney = 1,
  eRewardDiamond = 2,
  eRewardRole = 3,  // the amount is the role id
};
