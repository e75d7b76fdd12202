// GameLaunch: what the whole-game tests share about a launch — reading the content again as a
// fresh process would, and whether the home screen is on stage.
#pragma once

#include "Base/MySingleton.h"
#include "Data/MyAchieveDataMgr.h"
#include "Data/MyAudioDataMgr.h"
#include "Data/MyLevelDataMgr.h"
#include "Data/MyMaintainDataMgr.h"
#include "Data/MyMissionDataMgr.h"
#include "Data/MyMsgDataMgr.h"
#include "Data/MyNotifyDataMgr.h"
#include "Data/MyRoleDataMgr.h"
#include "Data/MySkillDataMgr.h"
#include "Data/MyStageDataMgr.h"
#include "Data/MySubjectDataMgr.h"
#include "Keep/MyRoleKeep.h"
#include "Keep/MySetKeep.h"
#include "PreMgr/MyResourceMgr.h"
#include "PreMgr/MySceneMgr.h"

namespace gamelaunch {

template <typename T>
void Read() {
  MySingleton<T>::GetInstance()->InitData();
}

// What a launch reads when it first reaches the tables, records and preload list. The managers
// live for the whole test program, so a later launch in the same program reads them again here
// from what the search path now finds.
inline void ReadContent() {
  Read<MySubjectDataMgr>();
  Read<MyStageDataMgr>();
  Read<MyRoleDataMgr>();
  Read<MySkillDataMgr>();
  Read<MyLevelDataMgr>();
  Read<MyAchieveDataMgr>();
  Read<MyMsgDataMgr>();
  Read<MyMaintainDataMgr>();
  Read<MyAudioDataMgr>();
  Read<MyNotifyDataMgr>();
  Read<MyMissionDataMgr>();
  Read<MySetKeep>();
  Read<MyRoleKeep>();
  Read<MyResourceMgr>();
}

inline bool HomeOnStage() {
  const SceneChangeData& change = MySingleton<MySceneMgr>::GetInstance()->GetChange();
  return change.current == eSceneWait && change.phase == 1;
}

}  // namespace gamelaunch
