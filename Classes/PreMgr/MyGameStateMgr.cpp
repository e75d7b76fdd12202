// MyGameStateMgr.
#include "PreMgr/MyGameStateMgr.h"

#include "Engine/event/EventDispatcher.h"
#include "Engine/scene/Director.h"
#include "PreMgr/MySceneMgr.h"

// Holds the battle-flow state, returns it to idle when a scene is being built, and sends receivers
// a pointer to state_.
void MyGameStateMgr::Create() {
  RegistEventSceneChange();
}

void MyGameStateMgr::OnEventSceneChange(vx::EventCustom* event) {
  const auto* change = static_cast<const SceneChangeData*>(event->GetUserData());
  if (change && change->phase == 0) ChangGameState(eGameStateIdle);
}

void MyGameStateMgr::ChangGameState(GameStateType state) {
  for (GameStateType next = state;;) {
    // A change requested by a receiver during the dispatch is dropped, not queued; the step from 3
    // to 4 comes after busy_ is cleared.
    if (busy_) return;
    if (next == state_) return;
    state_ = next;
    busy_ = true;
    NotifyWorld();
    busy_ = false;
    if (state_ != eGameStateStart) return;
    next = eGameStatePlay;
  }
}

void MyGameStateMgr::NotifyWorld() {
  vx::Director::Get().GetEventDispatcher().DispatchCustomEvent(MyEvent::kGameStateChange, &state_);
}
