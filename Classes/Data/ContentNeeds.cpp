// The table rows the code uses, by the names the code uses (ContentIds). A caller that starts
// formatting a new row, or formats an existing one differently, changes its entry here so that
// the linter keeps content in step.
#include "Data/ContentNeeds.h"

#include "Data/ContentIds.h"
#include "PreMgr/MyNoticeMgr.h"

namespace ContentNeeds {

namespace {

// Each row pairs a notice type with two signatures, the title's first and the description's
// second. Both are plain strings, so swapping them still compiles and only changes what the linter
// expects. For kNoticeRewardMoney, "s" means the title takes the mission id as text and "D" means
// the description takes a 64-bit amount; an empty signature means the caller formats nothing into
// that part. The last string only describes the use.
constexpr Notice kNotices[] = {
    {eNotifyRoleAchieved, "", "", "a role earned through an achievement"},
    {eNotifySkillAchieved, "", "", "a skill level earned through an achievement"},
    {eNotifyStageUnlocked, "", "", "a stage unlocked"},
    {eNotifyLevelUp, "", "", "a player level-up"},
    {ContentIds::kNoticeFriends, "d", "d", "new friends (title: friends added; text: diamonds paid)"},
    {ContentIds::kNoticeRank, "", "", "the rating prompt after a won match"},
    {ContentIds::kNoticeNoNetwork, "", "", "boards or a result code 0 / 1015 without network"},
    {ContentIds::kNoticeBuySkill, "", "s", "confirm buying a skill level (text: the skill's title)"},
    {ContentIds::kNoticeNotEnough, "", "", "not enough coins (result code 1011)"},
    {ContentIds::kNoticeNotAvailable, "", "", "result code 1006"},
    {ContentIds::kNoticeFailed, "", "d", "any other result code (text: the code)"},
    {ContentIds::kNoticeCoins, "", "D", "coins rewarded (text: the amount)"},
    {ContentIds::kNoticeDiamond, "", "", "a diamond rewarded"},
    {ContentIds::kNoticeNetworkLose, "", "d", "the error notice (text: the result code or HTTP status)"},
    {ContentIds::kNoticeNoDiamonds, "", "", "not enough diamonds to buy a role"},
    {ContentIds::kNoticeBuyRole, "d", "", "confirm buying a role (title: the diamond price)"},
    {ContentIds::kNoticeRewardMoney, "s", "D", "mission paid coins (title: mission id; text: the amount)"},
    {ContentIds::kNoticeNoBrowser, "", "", "an outside link that no web browser could open"},
    {ContentIds::kNoticeRewardDiamond, "s", "D",
     "mission paid diamonds (title: mission id; text: the amount)"},
    {ContentIds::kNoticeRewardRole, "s", "", "mission granted a role (title: mission id)"},
    {ContentIds::kNoticeMaintain, "", "", "a maintenance window is running"},
};

// A message has a single signature, whose letters follow the order of the arguments: "dd" for
// kMsgGames is matches played, then matches won. kMsgStageOpens takes "s" although it shows a
// number, because the coins arrive as text with their separators already in place. The unit
// suffixes are numbered in sequence, so the middle one is written as kMsgFirstUnit + 1.
constexpr Message kMessages[] = {
    {ContentIds::kMsgDefaultName, "", "the player's name before linking"},
    {ContentIds::kMsgRankGames, "", "ranking caption: matches won"},
    {ContentIds::kMsgRankMoney, "", "ranking caption: coins won"},
    {ContentIds::kMsgFriendsPlayed, "", "friends screen: after the matches played"},
    {ContentIds::kMsgFriendsWon, "", "friends screen: after the matches won"},
    {ContentIds::kMsgGames, "dd", "matches played and matches won"},
    {ContentIds::kMsgLockLevel, "d", "skill locked until this player level"},
    {ContentIds::kMsgFirstUnit, "", "suffix of a number shown in ten-thousands"},
    {ContentIds::kMsgFirstUnit + 1, "", "suffix of a number shown in hundred-millions"},
    {ContentIds::kMsgLastUnit, "", "suffix of a number shown in trillions"},
    {ContentIds::kMsgStageOpens, "s", "what opens a locked stage (the coins, with separators)"},
};

// The flag, not the row's place in the list, tells music from effects: kMusicResult stands among
// the effects but is true, so it counts as background music and an .mp3, while its neighbours are
// .ogg effects.
constexpr Sound kSounds[] = {
    {ContentIds::kMusicHome, true, "home screen music"},
    {ContentIds::kMusicBattle, true, "match music"},
    {ContentIds::kSoundFarm, false, "farm coins collected"},
    {ContentIds::kSoundClick, false, "button press"},
    {ContentIds::kSoundSkill, false, "skill building tapped"},
    {ContentIds::kSoundIntro, false, "match start animation"},
    {ContentIds::kSoundRightJump, false, "right answer after a jump"},
    {ContentIds::kSoundWrongJump, false, "wrong answer after a jump"},
    {ContentIds::kSoundWin, false, "match won"},
    {ContentIds::kSoundLose, false, "match lost"},
    {ContentIds::kMusicResult, true, "result panel music"},
    {ContentIds::kSoundWelcome, false, "arriving on the home screen"},
    {ContentIds::kSoundLevelUp, false, "player level-up on the result panel"},
    {ContentIds::kSoundWrongStay, false, "wrong answer without a jump"},
    {ContentIds::kSoundRightStay, false, "right answer without a jump"},
};

}  // namespace

// The span views the static array without copying it, so it stays valid for the whole run, and its
// length follows the array when a row is added.
std::span<const Notice> Notices() {
  return kNotices;
}
// Rows come in the order written above, not sorted by id.
std::span<const Message> Messages() {
  return kMessages;
}
// Callers get read-only rows; a change has to be made in kSounds itself.
std::span<const Sound> Sounds() {
  return kSounds;
}

}  // namespace ContentNeeds
