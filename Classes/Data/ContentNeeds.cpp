// The table rows the code uses, by the names the code uses (ContentIds). A caller that starts
// formatting a new row, or formats an existing one differently, changes its entry here so that
// the linter keeps content in step.
#include "Data/ContentNeeds.h"

#include "Data/ContentIds.h"
#include "PreMgr/MyNoticeMgr.h"

namespace ContentNeeds {

namespace {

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
    {ContentIds::kNoticeRewardDiamond, "s", "D",
     "mission paid diamonds (title: mission id; text: the amount)"},
    {ContentIds::kNoticeRewardRole, "s", "", "mission granted a role (title: mission id)"},
    {ContentIds::kNoticeMaintain, "", "", "a maintenance window is running"},
};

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
};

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

std::span<const Notice> Notices() {
  return kNotices;
}
std::span<const Message> Messages() {
  return kMessages;
}
std::span<const Sound> Sounds() {
  return kSounds;
}

namespace {
constexpr const char* kGameNodes[] = {
    "Game_UI",         "GameButton_L",    "GameButton_R",   "GameSubject",    "GameQuestion",
    "GameTime",        "GameKey_L",       "GameKey_R",      "Player_1",       "Player_2",
    "Player_3",        "Player_4",        "Player_1_Score", "Player_2_Score", "Player_3_Score",
    "Player_4_Score",  "Player_1_Name",   "Player_2_Name",  "Player_3_Name",  "Player_4_Name",
    "Player_1_Icon",   "Player_2_Icon",   "Player_3_Icon",  "Player_4_Icon",  "Player_Places_1",
    "Player_Places_2", "Player_Places_3", "Player_Places_4"};
constexpr const char* kGamePointsUPNodes[] = {"GamePointsUP_UI", "GamePointsUP_NB"};
constexpr const char* kGamePointsUPAnimations[] = {"GamePointsUP"};
constexpr const char* kGameFalseNodes[] = {"Playscene-Thunder"};
constexpr const char* kGameFalseAnimations[] = {"LeftWrong", "RightWrong"};
constexpr const char* kGameAnimNodes[] = {"GameTrue", "GameTrue_NB"};
constexpr const char* kGameAnimAnimations[] = {"GameTrue", "GameNoJumpTure", "GameFalse", "GameNoJump"};
constexpr const char* kLevelNodes[] = {"Level_UI",           "Level_Home",    "Level_ListView",
                                       "LevelBox",           "LevelBox_BM",   "LevelBox_Name",
                                       "LevelBox_Money",     "LevelBox_Time", "LevelBox_QNB",
                                       "LevelBox_PlayersNB", "LevelBox_Lock", "GameAgain"};
constexpr const char* kMatchNodes[] = {"Match_UI",       "MatchSelf",    "MatchPlayers",
                                       "MatchSelf_Name", "MatchSelf_Lv", "MatchSelf_Role"};
constexpr const char* kMatchAnimations[] = {"Start", "End"};
constexpr const char* kMatchPlay1Nodes[] = {"MatchPlay1_UI", "MatchPlay1", "MatchPlay1_Name", "MatchPlay1_Lv",
                                            "MatchPlay1_Role"};
constexpr const char* kMatchPlay2Nodes[] = {"MatchPlay2_UI", "MatchPlay2", "MatchPlay2_Name", "MatchPlay2_Lv",
                                            "MatchPlay2_Role"};
constexpr const char* kMatchPlay3Nodes[] = {"MatchPlay3_UI", "MatchPlay3", "MatchPlay3_Name", "MatchPlay3_Lv",
                                            "MatchPlay3_Role"};
constexpr const char* kResultNodes[] = {
    "Result_UI",         "Result_Home",           "Result_GetG",       "Result_GetM",
    "Result_Again",      "Result_FBShare",        "Result_Message1_1", "Result_Win_Message1_2",
    "Result_Message2_1", "Result_Win_Message2_2", "Result_MoneyNB",    "Result_ExpNB",
    "Result_Unlock1",    "Result_Unlock2",        "Result_Unlock3",    "Result_Win",
    "Result_Lose"};
constexpr const char* kResultAnimations[] = {"GameWin", "GameLose", "GameWinLock", "GameLoseLock"};
constexpr const char* kRoleInfoNodes[] = {
    "RoleInfo_UI",           "RoleInfo_Info",        "RoleShadow",           "RoleInfo_Home",
    "RoleInfo_RoleChoose",   "RoleShadow_RoleInfo",  "RoleInfo_ExpPa",       "RoleShadow_ListView",
    "RoleShadow_Role",       "RoleShadow_LockBuy",   "RoleInfo_Role",        "RoleInfo_Head",
    "RoleInfo_Name",         "RoleInfo_Lv",          "RoleInfo_Exp",         "RoleInfo_Text_1_1",
    "RoleInfo_Text_2_1",     "RoleInfo_Text_3_1",    "RoleInfo_Text_4_1",    "RoleInfo_Text_5_1",
    "RoleInfo_Text_6_1",     "RoleInfo_Text_7_1",    "RoleInfo_Text_8_1",    "RoleShadow_Data1",
    "RoleShadow_Data2",      "RoleShadow_Data3",     "RoleShadow_RoleModel", "RoleShadow_RoleBM",
    "RoleShadow_Lock",       "RoleShadow_Plus",      "RoleShadow_PlusNB",    "RoleShadow_LockPlus",
    "RoleShadow_LockPlusNB", "RoleShadow_LockPoint", "RoleShadow_LockBar",   "RoleShadow_LockBarBox",
    "RoleShadow_NBBox",      "RoleShadow_NB"};
constexpr const char* kSkillNodes[] = {
    "Skill_UI",        "Skill_Home",         "ListView_1",       "SkillBox",           "SkillBox_BM",
    "SkillBox_Icon",   "SkillBox_SkillLvNB", "SkillBox_SkillLv", "SkillBox_SkillName", "SkillBox_Contents",
    "SkillBox_GMoney", "SkillBox_MMoney",    "Skill_Lock",       "Skill_LockLv"};
constexpr const char* kLoadingNodes[] = {"Version_Number", "Version_Number_1"};
constexpr const char* kLoadingAnimations[] = {"Loading"};
constexpr const char* kGLoadingAnimNodes[] = {"LoadingAnim_UI", "LoadingMessage", "MessageY_Y"};
constexpr const char* kWaitNodes[] = {"Wait_UI",
                                      "Wait_PageView",
                                      "Wait_House_1",
                                      "Wait_House_2",
                                      "Wait_House_3",
                                      "Wait_House_4",
                                      "Wait_House_5",
                                      "Wait_House_6",
                                      "Wait_House_Button_1",
                                      "Wait_House_Button_2",
                                      "Wait_House_Button_3",
                                      "Wait_House_Button_4",
                                      "Wait_House_Button_5",
                                      "Wait_House_Button_6",
                                      "GameSoundButton",
                                      "GameMusicButton",
                                      "Wait_GamerButton",
                                      "Wait_FBButton",
                                      "Wait_MG",
                                      "Wait_GetCoinButton",
                                      "EventButton"};
constexpr const char* kWaitAnimations[] = {"Start", "Stand"};
constexpr const char* kWaitHouse01Nodes[] = {"WaitHouse01"};
constexpr const char* kWaitHouse01Animations[] = {"Stand", "Push"};
constexpr const char* kWaitHouse02Nodes[] = {"WaitHouse02"};
constexpr const char* kWaitHouse02Animations[] = {"Stand", "Push"};
constexpr const char* kWaitHouse03Nodes[] = {"WaitHouse03", "Money", "MoneyMax", "MoneyTime"};
constexpr const char* kWaitHouse03Animations[] = {"Stand", "Push", "FullStand", "FullPush"};
constexpr const char* kWaitHouse04Nodes[] = {"WaitHouse04"};
constexpr const char* kWaitHouse04Animations[] = {"Stand", "Push"};
constexpr const char* kWaitHouse05Nodes[] = {"WaitHouse05"};
constexpr const char* kWaitHouse05Animations[] = {"Stand", "Push"};
constexpr const char* kWaitHouse06Nodes[] = {"WaitHouse06"};
constexpr const char* kWaitHouse06Animations[] = {"Stand", "Push"};
constexpr const char* kGameSoundAnimations[] = {"Open", "Close"};
constexpr const char* kGameMusicAnimations[] = {"Open", "Close"};
constexpr const char* kWaitEventNodes[] = {
    "WaitEvent_UI",          "WaitEvent_Close",        "WaitEvent_ListView",         "WaitEvent_Panel_1",
    "WaitEvent_Condition",   "WaitEvent_ConditionNew", "WaitEvent_ConditionReached", "WaitEvent_ConditionMax",
    "WaitEvent_Bar",         "WaitEvent_Reward_1",     "WaitEvent_Reward_2",         "WaitEvent_Reward_3",
    "WaitEvent_Reward_1_NB", "WaitEvent_Reward_2_NB",  "WaitEvent_Reward_3_RoleIcon"};
constexpr const char* kPlayersInfoNodes[] = {
    "PlayersInfo_UI", "PlayersInfo_FB_SignIn", "PlayersInfo_FB_Play", "PlayersInfo_SignIn", "PlayersInfo_Lv",
    "PlayersInfo_G",  "PlayersInfo_M",         "PlayersInfo_Play",    "PlayersInfo_FB",     "CheckBox_1"};
constexpr const char* kGameTeachingNodes[] = {"GameTeaching_UI", "GameTeaching_Next", "GameTeaching_1",
                                              "GameTeaching_2",  "GameTeaching_3",    "GameTeaching_4",
                                              "GameTeaching_5",  "GameTeaching_6"};
constexpr Layout kLayouts[] = {
    {"UI/Game.csb", kGameNodes, {}},
    {"UI/GamePointsUP.csb", kGamePointsUPNodes, kGamePointsUPAnimations},
    {"UI/GameFalse.csb", kGameFalseNodes, kGameFalseAnimations},
    {"UI/GameAnim.csb", kGameAnimNodes, kGameAnimAnimations},
    {"UI/Level.csb", kLevelNodes, {}},
    {"UI/Match.csb", kMatchNodes, kMatchAnimations},
    {"UI/MatchPlay1.csb", kMatchPlay1Nodes, {}},
    {"UI/MatchPlay2.csb", kMatchPlay2Nodes, {}},
    {"UI/MatchPlay3.csb", kMatchPlay3Nodes, {}},
    {"UI/Result.csb", kResultNodes, kResultAnimations},
    {"UI/RoleInfo.csb", kRoleInfoNodes, {}},
    {"UI/Skill.csb", kSkillNodes, {}},
    {"UI/Loading.csb", kLoadingNodes, kLoadingAnimations},
    {"UI/GLoadingAnim.csb", kGLoadingAnimNodes, {}},
    {"UI/Wait.csb", kWaitNodes, kWaitAnimations},
    {"UI/WaitHouse01.csb", kWaitHouse01Nodes, kWaitHouse01Animations},
    {"UI/WaitHouse02.csb", kWaitHouse02Nodes, kWaitHouse02Animations},
    {"UI/WaitHouse03.csb", kWaitHouse03Nodes, kWaitHouse03Animations},
    {"UI/WaitHouse04.csb", kWaitHouse04Nodes, kWaitHouse04Animations},
    {"UI/WaitHouse05.csb", kWaitHouse05Nodes, kWaitHouse05Animations},
    {"UI/WaitHouse06.csb", kWaitHouse06Nodes, kWaitHouse06Animations},
    {"UI/GameSound.csb", {}, kGameSoundAnimations},
    {"UI/GameMusic.csb", {}, kGameMusicAnimations},
    {"UI/WaitEvent.csb", kWaitEventNodes, {}},
    {"UI/PlayersInfo.csb", kPlayersInfoNodes, {}},
    {"UI/GameTeaching.csb", kGameTeachingNodes, {}},
};
}  // namespace

std::span<const Layout> Layouts() {
  return kLayouts;
}

}  // namespace ContentNeeds
