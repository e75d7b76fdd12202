// ContentIds: the numbers of the sound, notice and text-table rows that the game's code asks for,
// each named once. ContentNeeds lists the same names, so the content linter checks the shipped
// tables for exactly the rows the code uses. The notices of achievements, unlocked stages and
// level-ups (1 to 4) are MyNoticeMgr's BattleNotifyType.
#pragma once

#include <cstdint>

namespace ContentIds {

// Sounds (the audio table's numbers): music plays in the background, the rest are effects.
inline constexpr uint16_t kMusicHome = 1;
inline constexpr uint16_t kMusicBattle = 2;
inline constexpr uint16_t kSoundFarm = 3;
inline constexpr uint16_t kSoundClick = 4;
inline constexpr uint16_t kSoundSkill = 5;
inline constexpr uint16_t kSoundIntro = 7;
inline constexpr uint16_t kSoundRightJump = 10;
inline constexpr uint16_t kSoundWrongJump = 11;
inline constexpr uint16_t kSoundWin = 13;
inline constexpr uint16_t kSoundLose = 14;
inline constexpr uint16_t kMusicResult = 15;
inline constexpr uint16_t kSoundWelcome = 16;
inline constexpr uint16_t kSoundLevelUp = 17;
inline constexpr uint16_t kSoundWrongStay = 18;
inline constexpr uint16_t kSoundRightStay = 19;

// Notices (the notice table's types).
inline constexpr int kNoticeFriends = 5;
inline constexpr int kNoticeRank = 6;
inline constexpr int kNoticeNoNetwork = 7;
inline constexpr int kNoticeBuySkill = 8;
inline constexpr int kNoticeNotEnough = 9;
inline constexpr int kNoticeNotAvailable = 10;
inline constexpr int kNoticeFailed = 13;
inline constexpr int kNoticeCoins = 14;
inline constexpr int kNoticeDiamond = 15;
inline constexpr int kNoticeNetworkLose = 16;
inline constexpr int kNoticeNoDiamonds = 17;
inline constexpr int kNoticeBuyRole = 18;
inline constexpr int kNoticeRewardMoney = 19;
inline constexpr int kNoticeRewardDiamond = 20;
inline constexpr int kNoticeRewardRole = 21;
inline constexpr int kNoticeMaintain = 22;
inline constexpr int kNoticeNoBrowser = 23;

// Texts (the text table's numbers).
inline constexpr uint16_t kMsgDefaultName = 1;
inline constexpr uint16_t kMsgRankGames = 2;
inline constexpr uint16_t kMsgRankMoney = 3;
inline constexpr uint16_t kMsgFriendsPlayed = 4;
inline constexpr uint16_t kMsgFriendsWon = 5;
inline constexpr uint16_t kMsgGames = 6;
inline constexpr uint16_t kMsgLockLevel = 7;
inline constexpr uint16_t kMsgFirstUnit = 8;  // units of shortened amounts: 8, 9 and 10 in turn
inline constexpr uint16_t kMsgLastUnit = 10;
inline constexpr uint16_t kMsgStageOpens = 11;

}  // namespace ContentIds
