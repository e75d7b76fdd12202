// GameTables.
#include "support/game/GameTables.h"

#include "Data/MyAchieveDataMgr.h"
#include "Data/MyLevelDataMgr.h"
#include "Data/MyMissionDataMgr.h"
#include "Data/MyMsgDataMgr.h"
#include "Data/MyNotifyDataMgr.h"
#include "Data/MyRoleDataMgr.h"
#include "Data/MySkillDataMgr.h"
#include "Data/MyStageDataMgr.h"

// Fills eight singleton data managers in a fixed order. The singletons are shared by the tests of
// a program, so the search paths must already point at the wanted content when this is called.
void LoadRecordTables() {
  MySingleton<MyStageDataMgr>::GetInstance()->InitData();
  MySingleton<MyRoleDataMgr>::GetInstance()->InitData();
  MySingleton<MySkillDataMgr>::GetInstance()->InitData();
  MySingleton<MyLevelDataMgr>::GetInstance()->InitData();
  MySingleton<MyAchieveDataMgr>::GetInstance()->InitData();
  MySingleton<MyMissionDataMgr>::GetInstance()->InitData();
  MySingleton<MyMsgDataMgr>::GetInstance()->InitData();
  MySingleton<MyNotifyDataMgr>::GetInstance()->InitData();
}
