// WaitScene: the home scene, where the player lands after loading and after every match. It
// holds the top bar, the home panel and the notice box, and builds the panels the buildings open
// the first time they are needed; coming back from a match it reopens the stage list, and a
// play-again request selects the same stage at once.
#pragma once

#include "Engine/scene/Scene.h"
#include "UI/UITopDelegate.h"
#include "UI/UIWaitDelegate.h"

class UIBase;
class UIFriend;
class UIInfo;
class UILevel;
class UINewbie;
class UINotify;
class UIRanking;
class UISkill;
class UITop;
class UIWait;

class WaitScene : public vx::Layer, public UIWaitDelegate, public UITopDelegate {
 public:
  static constexpr int kPanelZ = 50000;
  static constexpr int kTopZ = 50500;
  static constexpr int kNewbieZ = 50010;

  static vx::Scene* CreateScene();
  // A tester's shortcut: every home visit opens with the stage list shown.
  static void SetShowStagesOnEnter(bool on) { showStagesOnEnter_ = on; }
  static bool IsShowStagesOnEnter() { return showStagesOnEnter_; }

  bool Init() override;
  void OnEnter() override;

  void InitData();
  void InitUI();
  void onRankingClick() override;
  void onLevelClick() override;
  void onInfoClick() override;
  void onFriendClick() override;
  void onSkillClick() override;
  void onNewbieClick() override;

  UILevel* GetLevelPanel() const { return level_; }
  UITop* GetTopPanel() const { return top_; }
  UIWait* GetWaitPanel() const { return wait_; }
  UINewbie* GetNewbiePanel() const { return newbie_; }
  UIInfo* GetInfoPanel() const { return info_; }
  UISkill* GetSkillPanel() const { return skill_; }
  UIRanking* GetRankingPanel() const { return ranking_; }
  UIFriend* GetFriendPanel() const { return friend_; }

 private:
  static inline bool showStagesOnEnter_ = false;

  // Adds a panel a building opens to the work root, hidden, under its index.
  static void AddBuildingPanel(UIBase* panel, int index);

  UITop* top_ = nullptr;
  UIWait* wait_ = nullptr;
  UINotify* notify_ = nullptr;
  UILevel* level_ = nullptr;
  UINewbie* newbie_ = nullptr;
  UIInfo* info_ = nullptr;
  UISkill* skill_ = nullptr;
  UIRanking* ranking_ = nullptr;
  UIFriend* friend_ = nullptr;
};
