// MyNoticeMgr.
#include "PreMgr/MyNoticeMgr.h"

#include "Base/MyDebug.h"
#include "Base/MySingleton.h"
#include "PreMgr/MySceneMgr.h"
#include "PreMgr/MyUIMgr.h"

// Routes notices by mode: common mode queues them and asks the notice panel to run, battle mode
// turns the kinds listed in battleFlags_ into flags and queues the rest silently. Switching back
// to common mode restarts the display.
MyNoticeMgr::MyNoticeMgr() {
  InitData();
}

void MyNoticeMgr::Create() {
  RegistEventSceneChange();
}

void MyNoticeMgr::Destroy() {
  ClearData();
}

void MyNoticeMgr::OnEventSceneChange(vx::EventCustom* event) {
  const auto* change = static_cast<const SceneChangeData*>(event->GetUserData());
  if (change && change->phase == 0 && change->current == eSceneLoading) ClearData();
}

void MyNoticeMgr::PushNotice(const NoticeData& notice) {
  if (notice.type_ == 0) return;
  if (commonMode_) {
    PushCommonNotice(notice);
  } else {
    PushBattleNotice(notice);
  }
}

void MyNoticeMgr::PushCommonNotice(const NoticeData& notice) {
  // Flagged battle kinds never reach this test, so their showType_ does not matter.
  if (notice.showType_ == 0) return;
  queue_.push_back(notice);
  TryShowCommonNotice();
}

void MyNoticeMgr::PushBattleNotice(const NoticeData& notice) {
  // Having a key is what makes a kind a battle kind: with keys 1 to 4 present, kind 2 raises its
  // flag and kind 5 is queued.
  auto it = battleFlags_.find(notice.type_);
  if (it != battleFlags_.end()) {
    it->second = true;
    return;
  }
  PushCommonNotice(notice);
}

void MyNoticeMgr::TryShowCommonNotice() {
  if (commonMode_ && !queue_.empty()) MySingleton<MyUIMgr>::GetInstance()->RunUI(eUINotify, eUIRunNextNotice);
}

void MyNoticeMgr::ShowCommonNotice(bool on) {
  // Without this, a repeated call with false would wipe flags already raised in the match.
  if (on == commonMode_) return;
  commonMode_ = on;
  if (on) {
    TryShowCommonNotice();
  } else {
    // Flags are reset on entering battle mode, not on leaving it, so they can still be read after
    // the match.
    ClearAllBattleNotice();
  }
}

bool MyNoticeMgr::HasBattleNotice(int type) const {
  auto it = battleFlags_.find(type);
  return it != battleFlags_.end() && it->second;
}

NoticeData MyNoticeMgr::GetNextCommonNotice() {
  if (queue_.empty()) return empty_;
  NoticeData front = std::move(queue_.front());
  queue_.pop_front();
  // The notice panel takes a notice only to show it: one line says what the player is told. An
  // error notice carries its code in its text ("Error code 1004"), its kind names the rest.
  MySingleton<MyDebug>::GetInstance()->Log(eLogUI, "MyNoticeMgr shows notice %d \"%s\": %s", front.type_,
                                           front.title_.c_str(), front.description_.c_str());
  return front;
}

void MyNoticeMgr::ClearAllBattleNotice() {
  // Assigning through the index also puts back keys that ClearData removed.
  for (int type : {eNotifyRoleAchieved, eNotifySkillAchieved, eNotifyStageUnlocked, eNotifyLevelUp})
    battleFlags_[type] = false;
}

void MyNoticeMgr::ClearData() {
  queue_.clear();
  battleFlags_.clear();
}

void MyNoticeMgr::InitData() {
  commonMode_ = true;
  empty_ = NoticeData();
  battleFlags_.clear();
  ClearAllBattleNotice();
}
