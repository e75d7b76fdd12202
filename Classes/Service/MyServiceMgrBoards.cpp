// MyServiceMgr: the world boards, friends' server numbers and the opponents of a match.
#include <cstdlib>
#include <cstring>

#include "Base/MySetUp.h"
#include "Base/MySingleton.h"
#include "Base/UIBase.h"
#include "Data/MyRoleDataMgr.h"
#include "Keep/MyRoleKeep.h"
#include "PreMgr/MyGlobalDataMgr.h"
#include "PreMgr/MyUIMgr.h"
#include "Service/MyServiceMgr.h"
#include "Service/ServiceParams.h"

namespace {
MyRoleKeep* Role() {
  return MySingleton<MyRoleKeep>::GetInstance();
}
MyGlobalDataMgr* Global() {
  return MySingleton<MyGlobalDataMgr>::GetInstance();
}
}  // namespace

void MyServiceMgr::GetWorldWinGamesBoard() {
  if (!IsNetworkLink()) {
    CommonErrorHandle(eResultBoardNoNetwork);
    return;
  }
  ServiceParams params;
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
  params.Str("FBIDList", facebookIDs != nullptr ? facebookIDs : "");
  Report(eAPIGetFriend, eSIDGetFriend, params);
}

void MyServiceMgr::GetEnemyData(int count) {
  expectedEnemies_ = count;
  if (!IsNetworkLink()) {
    APICommonFinish(eAPIGetEnemy, eResultNetworkLose);
    return;
  }
  const int level = Role()->GetLevel();
  const int range = MySingleton<MySetUp>::GetInstance()->enemyLevelRange_;
  ServiceParams params;
  params.Str("FBObjID", Role()->GetFacebookID())
      .Int("MinLV", level - range > 0 ? level - range : 0)
      .Int("MaxLV", level + range)
      .Int("Num", count);
  Send(eSIDGetEnemy, params);
}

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
  if (name != nullptr) std::strncpy(enemy.name_, name, EnemyData::kNameLength);
  enemy.name_[EnemyData::kNameLength] = '\0';
  enemy.roleID_ = Global()->published_ ? roleID : 1;
  enemy.buffScore_ = buffScore;
  enemy.level_ = level;
  enemies_.push_back(enemy);
}

void MyServiceMgr::GetEnemyFinish(int code) {
  (void)code;  // whatever came back, the match gets its opponents
  const int missing = expectedEnemies_ - static_cast<int>(enemies_.size());
  if (missing > 0) {
    const int level = Role()->GetLevel();
    const int buff = static_cast<uint16_t>(Role()->GetScoreBonus());
    for (int i = 0; i < missing; ++i) {
      // More missing opponents than example names reuse the names in turn.
      const char* name = kExampleEnemies[i % kExampleEnemyCount];
      GetEnemyResult(name, level, MySingleton<MyRoleDataMgr>::GetInstance()->GetRandomData()->RoleID, buff);
    }
  } else if (missing < 0) {
    enemies_.pop_back();
  }
  MySingleton<MyUIMgr>::GetInstance()->RunUI(eUILevel, eUIRunEnemyResult);
}
