// MyServiceMgr: the reply handler of every call. Write calls answer with their outcome, read
// calls store their rows first, account calls act only on success. A reply parameter that
// lacks a member or has one of the wrong type is handled as one that could not be parsed.
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Base/MyDebug.h"
#include "Base/MySingleton.h"
#include "Base/UIBase.h"
#include "Engine/scene/Director.h"
#include "Engine/scene/Scheduler.h"
#include "Keep/ExtraKeep.h"
#include "Keep/MyRoleKeep.h"
#include "Keep/PlayerBaseInfo.h"
#include "Keep/RoleOwnKeep.h"
#include "Keep/SkillKeep.h"
#include "PreMgr/MyGlobalDataMgr.h"
#include "PreMgr/MyUIMgr.h"
#include "Service/MyServiceMgr.h"
#include "Service/PDData.h"
#include "Service/ServiceReplyParser.h"

namespace {

using Status = ServiceReplyParser::Status;

constexpr int kResultOk = 1;
constexpr int kResultLater = 2;          // "try later": dropped without an outcome
// Only GetFBIDFinish treats this value specially; in the other handlers it is simply a result
// other than success.
constexpr int kResultNoFBProfile = 112;  // the look-up found no server profile

// Fetched anew on each use, so the functions queued for the game thread need not hold a pointer to
// the keep.
MyRoleKeep* Role() {
  return MySingleton<MyRoleKeep>::GetInstance();
}
MyGlobalDataMgr* Global() {
  return MySingleton<MyGlobalDataMgr>::GetInstance();
}
MyUIMgr* UI() {
  return MySingleton<MyUIMgr>::GetInstance();
}

// "MyServiceMgr::<handler> parse fail, <parameter>".
void ParseError(const char* handler, const std::string& parameter) {
  MySingleton<MyDebug>::GetInstance()->Error(eResultParseReply, "MyServiceMgr::%s parse fail, %s", handler,
                                             parameter.c_str());
}

// "MyGAEMgr::<handler> is not arrray, <parameter>" (the list calls' own wording).
void NotArrayError(const char* handler, const std::string& parameter) {
  MySingleton<MyDebug>::GetInstance()->Error(eResultParseReply, "MyGAEMgr::%s is not arrray, %s", handler,
                                             parameter.c_str());
}

// Picks the wording by status: a reply that is not a list gets the list message, any other bad
// status the general one. The result code logged is the same.
void RowsError(ServiceReplyParser::Status status, const char* handler, const std::string& parameter) {
  if (status == ServiceReplyParser::Status::kNotArray) {
    NotArrayError(handler, parameter);
  } else {
    ParseError(handler, parameter);
  }
}

void RunUIFlag(int index, UIRunType type, bool flag) {
  // The screen gets the address of this by-value parameter, which is gone once RunUI returns, so a
  // receiver must read the flag at once.
  UI()->RunUI(index, type, &flag);
}

}  // namespace

// --- The pattern of write calls: 1 success, 2 nothing, anything else a failure.

void MyServiceMgr::WriteFinish(int kind, int result) {
  // A write has no special case for 112: it becomes eResultServerFail like 0 or any other unlisted
  // number.
  if (result == kResultOk) {
    APICommonFinish(kind, eResultSuccess);
  } else if (result != kResultLater) {
    APICommonFinish(kind, eResultServerFail);
  }
}

// These handlers differ only in the kind they name. A wrong kind would still compile and send the
// result to another call's outcome.
void MyServiceMgr::UpdateOwnRolesFinish(int result, const std::string&) {
  WriteFinish(eAPIUpdateOwnRoles, result);
}
void MyServiceMgr::SetRoleFinish(int result, const std::string&) {
  WriteFinish(eAPISetRole, result);
}
void MyServiceMgr::UpdateSkillsFinish(int result, const std::string&) {
  WriteFinish(eAPIUpdateSkills, result);
}
void MyServiceMgr::UpdateMoneyFinish(int result, const std::string&) {
  WriteFinish(eAPIUpdateMoney, result);
}
void MyServiceMgr::StartGameFinish(int result, const std::string&) {
  WriteFinish(eAPIStartGame, result);
}
void MyServiceMgr::EndGameFinish(int result, const std::string&) {
  WriteFinish(eAPIEndGame, result);
}
void MyServiceMgr::SetFriendNumberFinish(int result, const std::string&) {
  WriteFinish(eAPISetFriendNumber, result);
}
void MyServiceMgr::SetRankedFinish(int result, const std::string&) {
  WriteFinish(eAPISetRanked, result);
}
void MyServiceMgr::SetMissionFinish(int result, const std::string&) {
  WriteFinish(eAPISetMission, result);
}

// --- Read calls: rows are stored before the outcome; an unreadable reply is a failure.

void MyServiceMgr::FarmMoneyFinish(int result, const std::string& parameter) {
  if (result == kResultOk) {
    int64_t seconds = 0;
    // A success whose number cannot be read credits nothing and is reported as a server failure.
    if (ServiceReplyParser::ResultNumber(parameter, seconds) != Status::kOk) {
      ParseError("FarmMoneyFinish", parameter);
      APICommonFinish(eAPIFarmMoney, eResultServerFail);
      return;
    }
    // The int64_t argument selects the overload that credits the coins on the game thread;
    // APICommonFinish is not called on this path.
    FarmMoneyFinish(seconds);  // the farmed amount is the success report
  } else if (result != kResultLater) {
    APICommonFinish(eAPIFarmMoney, eResultServerFail);
  }
}

// Shared by both boards: kind chooses the outcome, and handler is used only in the error message.
void MyServiceMgr::BoardFinish(int kind, int result, const std::string& parameter, const char* handler) {
  if (result != kResultOk) {
    if (result != kResultLater) APICommonFinish(kind, eResultServerFail);
    return;
  }
  std::vector<BoardRow> rows;
  const Status status = ServiceReplyParser::Board(parameter, rows);
  // The status is tested before the first row is stored, so the board is never filled from a bad
  // reply. An empty list with a good status is a success that adds no rows.
  if (status != Status::kOk) {
    RowsError(status, handler, parameter);
    APICommonFinish(kind, eResultServerFail);
    return;
  }
  for (const BoardRow& row : rows) LeaderboardResult(row.key, row.name.c_str(), row.roleId, row.value);
  APICommonFinish(kind, eResultSuccess);
}

void MyServiceMgr::GetWorldWinGamesBoardFinish(int result, const std::string& parameter) {
  BoardFinish(eAPIWinGamesBoard, result, parameter, "GetWorldWinGamesBoardFinish");
}

void MyServiceMgr::GetWorldWinMoneyBoardFinish(int result, const std::string& parameter) {
  BoardFinish(eAPIWinMoneyBoard, result, parameter, "GetWorldWinMoneyBoardFinish");
}

void MyServiceMgr::GetEnemyFinish(int result, const std::string& parameter) {
  if (result != kResultOk) {
    if (result != kResultLater) APICommonFinish(eAPIGetEnemy, eResultServerFail);
    // With "later" the method ends silently, and so GetEnemyFinish(int) is not reached from here
    // and no opponents are made up.
    return;
  }
  std::vector<EnemyRow> rows;
  const Status status = ServiceReplyParser::Enemies(parameter, rows);
  if (status != Status::kOk) {
    RowsError(status, "GetEnemyFinish", parameter);
    APICommonFinish(eAPIGetEnemy, eResultServerFail);
    return;
  }
  MyDebug* debug = MySingleton<MyDebug>::GetInstance();
  for (const EnemyRow& row : rows) {
    debug->Log(eLogService, "MyServiceMgr::GetEnemyFinish opponent %.16s, level %d", row.name.c_str(),
               row.level);
    // The c_str() pointers belong to rows and last only as long as this method; GetEnemyResult
    // copies the name into its own array.
    GetEnemyResult(row.name.c_str(), row.level, row.roleId, row.buffScore);
  }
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
    RowsError(status, "GetFriendFinish", parameter);
    APICommonFinish(eAPIGetFriend, eResultServerFail);
    return;
  }
  for (const FriendRow& row : rows) {
    GetFriendResult(row.fbId.c_str(), row.name.c_str(), row.level, row.roleId, row.allGames, row.winGames,
                    row.winMoney);
  }
  // GetFriendOutcome sets the loaded flag and tells the asking screen, so this has to follow the
  // loop.
  APICommonFinish(eAPIGetFriend, eResultSuccess);
}

// --- Account calls: only "Result" 1 is acted on (the look-up also hears 112).

bool MyServiceMgr::ReadProfile(const std::string& parameter, const char* handler) {
  ProfileReply p;
  if (ServiceReplyParser::Profile(parameter, p) != Status::kOk) {
    ParseError(handler, parameter);
    return false;
  }
  // The arguments go by position and several neighbours are plain counts, so two swapped ones
  // would still compile. The text pointers belong to p and are valid only during this call.
  UpdateData(p.name.c_str(), p.ownRoles.c_str(), p.roleId, p.skill.c_str(), p.exp, p.money, p.diamond,
             p.allGames, p.winGames, p.allQAs, p.winQAs, p.winMoney, p.friends, p.extra.c_str());
  return true;
}

void MyServiceMgr::CreateAccountFinish(int result, const std::string& parameter) {
  // A refused account call ends here without an outcome, unlike the read and write calls above.
  if (result != kResultOk) return;
  std::string account, facebook;
  if (ServiceReplyParser::Account(parameter, account, facebook) != Status::kOk) {
    ParseError("CreateAccountFinish", parameter);
    return;
  }
  CreateAccountFinish(account.c_str(), facebook.c_str());
}

void MyServiceMgr::CreateAccountFinish(const char* accountID, const char* facebookID) {
  // Both ids are stored and refreshed before Login is called, so the login runs with the new
  // account in place.
  Role()->SetAccountID(accountID != nullptr ? accountID : "");
  Role()->SetFacebookID(facebookID != nullptr ? facebookID : "");
  Role()->Refresh();
  Login();
}

void MyServiceMgr::LoginFinish(int result, const std::string& parameter) {
  if (result != kResultOk) return;
  // Success is reported only for a profile that could be read. UpdateData leaves the base figures
  // to the game thread, so they may not be in place yet at this point.
  if (ReadProfile(parameter, "LoginFinish")) APICommonFinish(eAPILogin, eResultSuccess);
}

void MyServiceMgr::GetFBIDFinish(int result, const std::string& parameter) {
  // No server profile is an answer of its own here, not an error: linking goes on at once.
  if (result == kResultNoFBProfile) {
    LinkFacebook(false);
    return;
  }
  if (result != kResultOk) return;
  FBIDReply r;
  if (ServiceReplyParser::FBID(parameter, r) != Status::kOk) {
    ParseError("GetFBIDFinish", parameter);
    return;
  }
  GetFBIDFinish(r.fbObjId.c_str(), r.level, r.money, r.diamond, r.ownRoles.c_str(), r.allGames, r.winGames);
}

void MyServiceMgr::GetFBIDFinish(const char* facebookID, int level, int64_t coins, int diamonds,
                                 const char* ownRoles, int allGames, int winGames) {
  // A successful reply with an empty id is handled like the 112 result: there is no profile to
  // offer.
  if (facebookID == nullptr || facebookID[0] == '\0') {
    LinkFacebook(false);
    return;
  }
  // Kept for LinkFBFromServerFinish, which reads it back later, and set before the mode test so
  // that both paths below leave it behind.
  Global()->foundFacebookID_ = facebookID;
  // In this mode the found profile is not shown to the player; linking starts directly.
  if (createAccountMode_) {
    LinkFacebook(false);
    return;
  }
  PDData data;
  data.level_ = level;
  data.money_ = coins;
  data.diamond_ = diamonds;
  // Each '1' in the text counts as one owned role, so "10110" adds 3. The loop accepts a null text
  // and adds nothing.
  for (const char* c = ownRoles; c != nullptr && *c != '\0'; ++c)
    if (*c == '1') ++data.roleCount_;
  data.allGames_ = allGames;
  data.winGames_ = winGames;
  // data lives on this method's stack, so the friend screen must copy what it needs before RunUI
  // returns.
  UI()->RunUI(eUIFriend, eUIRunFBIDResult, &data);
}

void MyServiceMgr::LinkFBFromServerFinish(int result, const std::string& parameter) {
  if (result != kResultOk) return;
  // Taken before UpdateData, which cannot change it, so the link names the id it asked for.
  const std::string found = Global()->foundFacebookID_;
  // The linked id is the one remembered from the look-up, not one from this reply, and linking is
  // finished only if the profile was applied.
  if (ReadProfile(parameter, "LinkFBFromServerFinish")) LinkFinish(found.c_str());
}

void MyServiceMgr::LinkFBFromLocalFinish(int result, const std::string& parameter) {
  if (result != kResultOk) return;
  std::string facebook;
  if (ServiceReplyParser::FBObjID(parameter, facebook) != Status::kOk) {
    ParseError("LinkFBFromLocalFinish", parameter);
    return;
  }
  // Here the id comes from the reply. No profile is read, so the player's local figures stay as
  // they are.
  LinkFinish(facebook.c_str());
}

// Follows the same steps as LinkFBFromLocalFinish; only the handler name in the error message
// differs.
void MyServiceMgr::LinkFBFromNewFinish(int result, const std::string& parameter) {
  if (result != kResultOk) return;
  std::string facebook;
  if (ServiceReplyParser::FBObjID(parameter, facebook) != Status::kOk) {
    ParseError("LinkFBFromNewFinish", parameter);
    return;
  }
  LinkFinish(facebook.c_str());
}

void MyServiceMgr::RefreshFromServerFinish(int result, const std::string& parameter) {
  if (result != kResultOk) return;
  // The profile replaces the local figures as after a login, but the outcome is reported under the
  // refresh kind.
  if (ReadProfile(parameter, "RefreshFromServerFinish")) {
    APICommonFinish(eAPIRefreshFromServer, eResultSuccess);
  }
}

void MyServiceMgr::GetPublishFinish(int result, const std::string& parameter) {
  if (result != kResultOk) return;
  int64_t published = 0;
  if (ServiceReplyParser::ResultNumber(parameter, published) != Status::kOk) {
    ParseError("GetPublishFinish", parameter);
    return;
  }
  // Any number but 0 becomes 1. Comparing the full 64-bit value matters: a plain cast to int could
  // turn 4294967296 into 0.
  PublishResponse(published != 0 ? 1 : 0);
}

// Every way of linking ends here. A null id is stored as an empty string.
void MyServiceMgr::LinkFinish(const char* facebookID) {
  Role()->SetFacebookID(facebookID != nullptr ? facebookID : "");
  Role()->Refresh();
  // The id is stored at once, while the achievements and screens are left to the game thread. The
  // lambda captures nothing, so it does not depend on this object still being there.
  vx::Director::Get().GetScheduler().PerformFunctionInGameThread([] {
    Role()->InitAchievement();
    RunUIFlag(eUIFriend, eUIRunFBLinkState, false);
    UI()->RunUI(eUITop, eUIRunRefreshTop);
    UI()->RunUI(eUIInfo, eUIRunResetRoleList);
  });
}

void MyServiceMgr::UpdateData(const char* name, const char* ownRoles, uint16_t roleID, const char* skill,
                              int32_t exp, int64_t coins, int32_t diamonds, int32_t allGames,
                              int32_t winGames, int32_t allQAs, int32_t winQAs, int64_t winMoney,
                              uint16_t friends, const char* extra) {
  MyRoleKeep* role = Role();
  role->SetName(name != nullptr ? name : "");
  // The figures are gathered in a fresh record that later replaces the current one as a whole, so
  // a member not set here falls back to its default instead of keeping its old value.
  auto base = std::make_unique<PlayerBaseInfo>();
  base->roleID_ = roleID;
  base->friendNumber_ = friends;
  base->exp_ = exp;
  base->diamond_ = diamonds;
  base->allGames_ = allGames;
  base->winGames_ = winGames;
  base->allQAs_ = allQAs;
  base->winQAs_ = winQAs;
  base->money_ = coins;
  base->winMoney_ = winMoney;
  base->farmTime_ = role->GetBaseInfo().farmTime_;  // the farm keeps filling from the local time
  // Turns null into an empty string, because strlen must not be given a null pointer.
  auto text = [](const char* s) { return s != nullptr ? s : ""; };
  // The roles, skills and extra data are loaded now, ahead of the queued function, whose
  // UpdateOwnsBuff and UpdateSkillBuff calls come after the new data is in.
  role->GetRoleOwnKeep().SetZipData(text(ownRoles), static_cast<int>(std::strlen(text(ownRoles))));
  role->GetSkillKeep().SetZipData(text(skill), static_cast<int>(std::strlen(text(skill))));
  role->GetExtraKeep().ReadFinish(text(extra), static_cast<int>(std::strlen(text(extra))));
  // A lambda that captured a unique_ptr could not be copied; a shared_ptr keeps it copyable and
  // the record alive until it has run.
  std::shared_ptr<PlayerBaseInfo> record(std::move(base));
  vx::Director::Get().GetScheduler().PerformFunctionInGameThread([record] {
    MyRoleKeep* keep = Role();
    // The keep takes a unique_ptr and a shared_ptr cannot give up its object, so a copy of the
    // record is handed over. Refresh comes last, after the record and both buffs are updated.
    keep->_UpdatePlayerBaseInfo(std::make_unique<PlayerBaseInfo>(*record));
    keep->UpdateOwnsBuff();
    keep->UpdateSkillBuff();
    keep->Refresh();
  });
}
