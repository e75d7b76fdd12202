// MyNoticeMgr: the queue of message boxes. In common mode notices are shown one after another
// by the scene's notice panel; in battle mode (during a match) the four battle notice kinds
// only raise flags for the result panel and everything else waits in the queue.
#pragma once

#include <deque>
#include <map>

#include "Base/NoticeData.h"
#include "Base/Receivers.h"
#include "Base/Singletonable.h"

// Notice kinds that are held back as flags during a match.
enum BattleNotifyType : int {
  eNotifyRoleAchieved = 1,
  eNotifySkillAchieved = 2,
  eNotifyStageUnlocked = 3,
  eNotifyLevelUp = 4,
};

class MyNoticeMgr : public Singletonable, public RecvSceneChange {
 public:
  MyNoticeMgr();

  void Create() override;
  void Destroy() override;
  void OnEventSceneChange(vx::EventCustom* event) override;

  void PushNotice(const NoticeData& notice);
  void ShowCommonNotice(bool on);
  bool IsCommonMode() const { return commonMode_; }
  bool HasBattleNotice(int type) const;
  bool HasCommonNotice() const { return !queue_.empty(); }
  // Takes the front notice to be shown (and logs it), or gives the empty notice.
  NoticeData GetNextCommonNotice();
  void TryShowCommonNotice();
  void PushCommonNotice(const NoticeData& notice);
  void PushBattleNotice(const NoticeData& notice);
  void ClearAllCommonNotice() { queue_.clear(); }
  void ClearAllBattleNotice();
  void ClearData();
  void InitData();

  size_t CommonNoticeCount() const { return queue_.size(); }

 private:
  bool commonMode_ = true;
  std::deque<NoticeData> queue_;
  NoticeData empty_;
  std::map<int, bool> battleFlags_;
};
