// MyServiceMgr: the read calls — the world boards, friends' server numbers and the opponents
// of a match — with their replies and what their outcomes do. A read reply's rows are stored
// before its outcome; an unreadable one is a failure.
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Base/MyDebug.h"
#include "Base/MySetUp.h"
#include "Data/MyRoleDataMgr.h"
#include "Engine/scene/Director.h"
#include "Engine/scene/Scheduler.h"
#include "Service/MyServiceMgr.h"
#include "Service/ServiceContext.h"
#include "Service/ServiceParams.h"

using service::Global;
using service::kResultLater;
using service::kResultOk;
using service::Role;
using service::UI;

using Status = ServiceReplyParser::Status;

// Lists the read calls as rows: service id, outcome kind, reply handler, outcome handler and the
// handler for a call left unanswered. A reply handler stores its rows and passes the kind with a
// code to APICommonFinish. kCalls is static, so the returned span stays valid after the call.
std::span<const MyServiceMgr::Call> MyServiceMgr::BoardCalls() {
  // The ranking and stage screens wait for these: each hears its outcome when no reply comes.
  static constexpr Call kCalls[] = {
      {eSIDWinGamesBoard, eAPIWinGamesBoard, &MyServiceMgr::GetWorldWinGamesBoardFinish,
       &MyServiceMgr::BoardOutcome, &MyServiceMgr::DeliverOutcome, kPureRead},
      {eSIDWinMoneyBoard, eAPIWinMoneyBoard, &MyServiceMgr::GetWorldWinMoneyBoardFinish,
       &MyServiceMgr::BoardOutcome, &MyServiceMgr::DeliverOutcome, kPureRead},
      {eSIDGetEnemy, eAPIGetEnemy, &MyServiceMgr::GetEnemyFinish, &MyServiceMgr::GetEnemyOutcome,
       &MyServiceMgr::DeliverOutcome, kPureRead},
      {eSIDGetFriend, eAPIGetFriend, &MyServiceMgr::GetFriendFinish, &MyServiceMgr::GetFriendOutcome,
       &MyServiceMgr::GetFriendUnanswered, kPureRead},
  };
  return kCalls;
}

// --- Requests.

void MyServiceMgr::GetWorldWinGamesBoard() {
  // Offline, the error goes straight to CommonErrorHandle and not through BoardOutcome, so this
  // path neither marks the board as loaded nor tells the ranking screen.
  if (!IsNetworkLink()) {
    CommonErrorHandle(eResultBoardNoNetwork);
    return;
  }
  ServiceParams params;
  // The player's own figure goes with the request; the win money board sends winMoney_ in the same
  // way.
  params.Int("WinGames", Role()->GetBaseInfo().winGames_);
  Send(eSIDWinGamesBoard, params);
}

void MyServiceMgr::GetWorldWinMoneyBoard() {
  if (!IsNetworkLink()) {
    CommonErrorHandle(eResultBoardNoNetwork);
    return;
  }
  ServiceParams params;
  params.Int("WinMoney", Role()->GetBaseInfo().winMoney_);
  Send(eSIDWinMoneyBoard, params);
}

void MyServiceMgr::GetFriendData(const char* facebookIDs) {
  ServiceParams params;
  // A null list is sent as an empty one, so the request goes out either way.
  params.Str("FBIDList", facebookIDs != nullptr ? facebookIDs : "");
  Report(eAPIGetFriend, eSIDGetFriend, params);
}

void MyServiceMgr::GetEnemyData(int count) {
  // Stored before the network check, because the offline path also ends in GetEnemyFinish(int),
  // which works out the missing opponents from this count. Set later, that path would use the
  // count of an earlier match.
  expectedEnemies_ = count;
  if (!IsNetworkLink()) {
    APICommonFinish(eAPIGetEnemy, eResultNetworkLose);
    return;
  }
  const int level = Role()->GetLevel();
  const int range = MySingleton<MySetUp>::GetInstance()->enemyLevelRange_;
  ServiceParams params;
  // The level window is symmetric, with its lower end held at 0: level 3 with a range of 5 asks
  // for 0 to 8, level 20 for 15 to 25. The upper end is not capped here.
  params.Str("FBObjID", Role()->GetFacebookID())
      .Int("MinLV", level - range > 0 ? level - range : 0)
      .Int("MaxLV", level + range)
      .Int("Num", count);
  Send(eSIDGetEnemy, params);
}

// Rows of both boards come through here, one call for each row; a null name is stored as an empty
// string.
void MyServiceMgr::LeaderboardResult(int key, const char* name, int roleID, int64_t value) {
  RankData row;
  row.key_ = key;
  row.roleID_ = roleID;
  row.name_ = name != nullptr ? name : "";
  row.value_ = value;
  Global()->AddRankData(row);
}

void MyServiceMgr::GetFriendResult(const char* facebookID, const char* name, int level, int roleID,
                                   int allGames, int winGames, int64_t winMoney) {
  (void)name;  // the Facebook name is the one shown
  // The row is keyed by what the caller passes as facebookID, with null stored as an empty string.
  // GetFriendOutcome tells the screen only after these rows are in.
  FriendData friendData;
  friendData.facebookID_ = facebookID != nullptr ? facebookID : "";
  friendData.level_ = level;
  friendData.roleID_ = roleID;
  friendData.allGames_ = allGames;
  friendData.winGames_ = winGames;
  friendData.winMoney_ = winMoney;
  Global()->SetFriendRankData(friendData);
}

void MyServiceMgr::GetEnemyResult(const char* name, int level, int roleID, int buffScore) {
  EnemyData enemy;
  // strncpy writes no terminator when the name has kNameLength bytes or more, so the next line
  // sets one. name_ must therefore hold at least kNameLength + 1 characters.
  if (name != nullptr) std::strncpy(enemy.name_, name, EnemyData::kNameLength);
  enemy.name_[EnemyData::kNameLength] = '\0';
  // While published_ is false every opponent gets role 1, whether the row came from the server or
  // was made up in GetEnemyFinish(int).
  enemy.roleID_ = Global()->published_ ? roleID : 1;
  enemy.buffScore_ = buffScore;
  enemy.level_ = level;
  // Opponents pile up here until EndGame clears the list, and GetEnemyFinish(int) counts whatever
  // it holds.
  enemies_.push_back(enemy);
}

void MyServiceMgr::GetEnemyFinish(int code) {
  (void)code;  // whatever came back, the match gets its opponents
  // Example: 3 opponents were asked for and the reply held 1, so missing is 2 and the loop adds
  // two made-up ones. After a failure with an empty list, all 3 are made up.
  const int missing = expectedEnemies_ - static_cast<int>(enemies_.size());
  if (missing > 0) {
    const int level = Role()->GetLevel();
    // Only the low 16 bits of the bonus are kept, so a value of 70000 would become 4464.
    const int buff = static_cast<uint16_t>(Role()->GetScoreBonus());
    for (int i = 0; i < missing; ++i) {
      // More missing opponents than example names reuse the names in turn.
      const char* name = kExampleEnemies[i % kExampleEnemyCount];
      // A made-up opponent has the player's own level and bonus with a randomly drawn role, and
      // goes through GetEnemyResult so that the name and role rules hold for it as well.
      GetEnemyResult(name, level, MySingleton<MyRoleDataMgr>::GetInstance()->GetRandomData()->RoleID, buff);
    }
  } else if (missing < 0) {
    enemies_.pop_back();
  }
  // Runs on success and failure alike, since the level screen waits for this before the match can
  // go on.
  MySingleton<MyUIMgr>::GetInstance()->RunUI(eUILevel, eUIRunEnemyResult);
}

// --- Replies.

void MyServiceMgr::BoardFinish(int kind, int result, const std::string& parameter, const char* handler) {
  // The "later" result returns without an outcome; any other result but success becomes
  // eResultServerFail, so the server's own number is not passed on.
  if (result != kResultOk) {
    if (result != kResultLater) APICommonFinish(kind, eResultServerFail);
    return;
  }
  std::vector<BoardRow> rows;
  const Status status = ServiceReplyParser::Board(parameter, rows);
  // The rows are parsed into a local list and checked first, so a reply that cannot be read adds
  // nothing to the board.
  if (status != Status::kOk) {
    service::RowsError(status, handler, parameter);
    APICommonFinish(kind, eResultServerFail);
    return;
  }
  // The rows must be in before APICommonFinish, because BoardOutcome tells the ranking screen that
  // the data is ready.
  for (const BoardRow& row : rows) LeaderboardResult(row.key, row.name.c_str(), row.roleId, row.value);
  APICommonFinish(kind, eResultSuccess);
}

void MyServiceMgr::GetWorldWinGamesBoardFinish(int result, const std::string& parameter) {
  BoardFinish(eAPIWinGamesBoard, result, parameter, "GetWorldWinGamesBoardFinish");
}

void MyServiceMgr::GetWorldWinMoneyBoardFinish(int result, const std::string& parameter) {
  BoardFinish(eAPIWinMoneyBoard, result, parameter, "GetWorldWinMoneyBoardFinish");
}

// This overload takes the server's reply; the one with a single int runs later, from
// GetEnemyOutcome, and fills up the list.
void MyServiceMgr::GetEnemyFinish(int result, const std::string& parameter) {
  if (result != kResultOk) {
    if (result != kResultLater) APICommonFinish(eAPIGetEnemy, eResultServerFail);
    return;
  }
  std::vector<EnemyRow> rows;
  const Status status = ServiceReplyParser::Enemies(parameter, rows);
  if (status != Status::kOk) {
    service::RowsError(status, "GetEnemyFinish", parameter);
    APICommonFinish(eAPIGetEnemy, eResultServerFail);
    return;
  }
  MyDebug* debug = MySingleton<MyDebug>::GetInstance();
  for (const EnemyRow& row : rows) {
    // The precision in %.16s cuts the logged name to 16 bytes; the stored name has its own limit.
    debug->Log(eLogService, "MyServiceMgr::GetEnemyFinish opponent %.16s, level %d", row.name.c_str(),
               row.level);
    GetEnemyResult(row.name.c_str(), row.level, row.roleId, row.buffScore);
  }
  // A reply with too few rows, even none, still counts as success: the outcome makes up the rest.
  APICommonFinish(eAPIGetEnemy, eResultSuccess);
}

void MyServiceMgr::GetFriendFinish(int result, const std::string& parameter) {
  if (result != kResultOk) {
    if (result != kResultLater) APICommonFinish(eAPIGetFriend, eResultServerFail);
    return;
  }
  std::vector<FriendRow> rows;
  const Status status = ServiceReplyParser::Friends(parameter, rows);
  if (status != Status::kOk) {
    service::RowsError(status, "GetFriendFinish", parameter);
    APICommonFinish(eAPIGetFriend, eResultServerFail);
    return;
  }
  for (const FriendRow& row : rows) {
    GetFriendResult(row.fbId.c_str(), row.name.c_str(), row.level, row.roleId, row.allGames, row.winGames,
                    row.winMoney);
  }
  APICommonFinish(eAPIGetFriend, eResultSuccess);
}

// --- Outcomes.

void MyServiceMgr::BoardOutcome(int kind, int code) {
  if (code != eResultSuccess) CommonErrorHandle(code);
  // The flag is set after a failure too, so it says that the request has ended, not that rows
  // arrived. Index 0 is the win games board and 1 the win money board.
  Global()->SetRankLoaded(kind == eAPIWinGamesBoard ? 0 : 1, true);
  UI()->RunUI(eUIRanking, eUIRunBoardDataReady);
}

void MyServiceMgr::GetEnemyOutcome(int, int code) {
  // The code is handed on whatever it is, so a failed request still leads to a match.
  GetEnemyFinish(code);
}

void MyServiceMgr::GetFriendOutcome(int, int code) {
  // On failure the loaded flag stays as it was and the asking screen is not told from here;
  // GetFriendUnanswered does that itself when no reply comes.
  if (code != eResultSuccess) {
    CommonErrorHandle(code);
    return;
  }
  MyGlobalDataMgr* global = Global();
  global->friendDataLoaded_ = true;
  // Runs after the reply's rows are stored and before the screen is told, so the screen reads the
  // list as this call leaves it.
  global->RemoveNoParseFriendData();
  UI()->RunUI(UI()->GetFriendsRequester(), eUIRunFriendDataReady);
}

void MyServiceMgr::GetFriendUnanswered(int kind, int code) {
  APICommonFinish(kind, code);
  // The friends' numbers will not come; the asking screen shows what it has.
  auto life = std::weak_ptr<int>(life_);
  // The function may run after this object is gone, so it captures a weak pointer to life_ instead
  // of this and does nothing once that has expired. The requester is looked up when it runs, not
  // when it is queued.
  vx::Director::Get().GetScheduler().PerformFunctionInGameThread([life] {
    if (life.lock()) UI()->RunUI(UI()->GetFriendsRequester(), eUIRunFriendDataReady);
  });
}
