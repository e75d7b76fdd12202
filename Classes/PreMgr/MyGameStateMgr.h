// MyGameStateMgr: the battle-flow state, announced on "eGameStateChange" at every change.
// Stepping and touch control switch on and off from it.
#pragma once

#include <cstdint>

#include "Base/Receivers.h"
#include "Base/Singletonable.h"

enum GameStateType : int32_t {
  eGameStateIdle = 1,
  eGameStateIntro = 2,
  eGameStateStart = 3,
  eGameStatePlay = 4,
  eGameStateEnd = 5,
};

class MyGameStateMgr : public Singletonable, public RecvSceneChange {
 public:
  void Create() override;
  void OnEventSceneChange(vx::EventCustom* event) override;

  // A change to 3 (start) is passed straight on to 4 (play): two announcements.
  void ChangGameState(GameStateType state);
  void NotifyWorld();
  int32_t GetGameState() const { return state_; }

 private:
  int32_t state_ = 0;
  bool busy_ = false;
};
