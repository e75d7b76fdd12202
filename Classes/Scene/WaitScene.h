// WaitScene: the home scene, where the player lands after loading and after every match. It
// holds the notice box and builds the stage list the first time it is needed; coming back from
// a match it reopens the stage list, and a play-again request selects the same stage at once.
#pragma once

#include "Engine/scene/Scene.h"

class UILevel;
class UINotify;

class WaitScene : public vx::Layer {
 public:
  static constexpr int kPanelZ = 50000;

  static vx::Scene* CreateScene();
  // A tester's shortcut: every home visit opens with the stage list shown.
  static void SetShowStagesOnEnter(bool on) { showStagesOnEnter_ = on; }
  static bool IsShowStagesOnEnter() { return showStagesOnEnter_; }

  bool Init() override;
  void OnEnter() override;
  void OnExit() override;

  void InitData();
  void InitUI();
  void onLevelClick();

  UILevel* GetLevelPanel() const { return level_; }

 private:
  static inline bool showStagesOnEnter_ = false;

  UINotify* notify_ = nullptr;
  UILevel* level_ = nullptr;
};
