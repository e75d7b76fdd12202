// The bridge class's server methods: the static methods through which a phone host could carry
// the game-server calls itself, by name and signature. The game sends every call over HTTP and
// never invokes them; they are kept so that a host built against this list stays compatible,
// and the host's results come back through the same outcome delivery (APICommonFinish).
#pragma once

namespace JniItfMethods {

// NOLINTBEGIN(readability-identifier-naming): the host's contract names these constants.
inline constexpr const char* TARGET_CLASS = "JniItf";

inline constexpr const char* API_CREATE = "C2JCreate";
inline constexpr const char* PARAM_CREATE = "(Ljava/lang/String;Ljava/lang/String;)V";
inline constexpr const char* API_LOGIN = "C2JLogin";
inline constexpr const char* PARAM_LOGIN = "(Ljava/lang/String;Ljava/lang/String;)V";
inline constexpr const char* API_GET_FBID = "C2JGetFBID";
inline constexpr const char* PARAM_GET_FBID = "(Ljava/lang/String;)V";
inline constexpr const char* API_LINK_SERVER = "C2JLinkFacebookWithServerData";
inline constexpr const char* PARAM_LINK_SERVER = "(Ljava/lang/String;)V";
inline constexpr const char* API_LINK_LOCAL = "C2JLinkFacebookWithLocalData";
inline constexpr const char* PARAM_LINK_LOCAL =
    "(Ljava/lang/String;Ljava/lang/String;ILjava/lang/String;IIJIIIIIJIILjava/lang/String;)V";
inline constexpr const char* API_LINK_NEW = "C2JLinkFacebookWithNewData";
inline constexpr const char* PARAM_LINK_NEW =
    "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;ILjava/lang/String;IIJIIIIIJIILjava/lang/"
    "String;)V";
inline constexpr const char* API_REFRESH = "C2JRefreshFromServer";
inline constexpr const char* PARAM_REFRESH = "()V";
inline constexpr const char* API_UPDATE_ROLES = "C2JUpdateOwnRoles";
inline constexpr const char* PARAM_UPDATE_ROLES = "(Ljava/lang/String;I)V";
inline constexpr const char* API_SET_ROLE = "C2JSetRole";
inline constexpr const char* PARAM_SET_ROLE = "(I)V";
inline constexpr const char* API_UPDATE_SKILL = "C2JUpdateSkill";
inline constexpr const char* PARAM_UPDATE_SKILL = "(JILjava/lang/String;I)V";
inline constexpr const char* API_FARM_MONEY = "C2JFarmMoney";
inline constexpr const char* PARAM_FARM_MONEY = "(II)V";
inline constexpr const char* API_UPDATE_MONEY = "C2JUpdateMoney";
inline constexpr const char* PARAM_UPDATE_MONEY = "(JI)V";
inline constexpr const char* API_START_GAME = "C2JStartGame";
inline constexpr const char* PARAM_START_GAME = "(JI)V";
inline constexpr const char* API_END_GAME = "C2JEndGame";
inline constexpr const char* PARAM_END_GAME = "(IIJIII)V";
inline constexpr const char* API_SET_FRIEND_NUMBER = "C2JSetFriendNumber";
inline constexpr const char* PARAM_SET_FRIEND_NUMBER = "(I)V";
inline constexpr const char* API_WIN_GAMES_BOARD = "C2JGetWinGamesBoard";
inline constexpr const char* PARAM_WIN_GAMES_BOARD = "(I)V";
inline constexpr const char* API_WIN_MONEY_BOARD = "C2JGetWinMoneyBoard";
inline constexpr const char* PARAM_WIN_MONEY_BOARD = "(J)V";
inline constexpr const char* API_GET_ENEMY = "C2JGetEnemy";
inline constexpr const char* PARAM_GET_ENEMY = "(III)V";
inline constexpr const char* API_GET_FRIEND = "C2JGetFriend";
inline constexpr const char* PARAM_GET_FRIEND = "(Ljava/lang/String;)V";
inline constexpr const char* API_SET_RANKED = "C2JSetRanked";
inline constexpr const char* PARAM_SET_RANKED = "(Ljava/lang/String;)V";
inline constexpr const char* API_SET_MISSION = "C2JSetMission";
inline constexpr const char* PARAM_SET_MISSION = "(Ljava/lang/String;)V";
// NOLINTEND(readability-identifier-naming)

}  // namespace JniItfMethods
