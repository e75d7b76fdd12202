// MySceneMgr.
#include "PreMgr/MySceneMgr.h"

#include "Base/MyEvent.h"
#include "Engine/event/EventDispatcher.h"
#include "Engine/scene/Director.h"

// Records a scene change and announces it in two steps, InitScene first and EnterScene second with
// the same record; busy_ drops calls made by receivers during a dispatch.
void MySceneMgr::InitScene(SceneType type, vx::Node* root) {
  if (busy_) return;
  busy_ = true;
  change_.previous = change_.current;
  change_.current = type;
  change_.node = root;
  change_.phase = 0;
  NotifyWorld();
  busy_ = false;
}

void MySceneMgr::EnterScene() {
  if (busy_) return;
  busy_ = true;
  change_.phase = 1;
  NotifyWorld();
  busy_ = false;
}

void MySceneMgr::NotifyWorld() {
  vx::Director::Get().GetEventDispatcher().DispatchCustomEvent(MyEvent::kSceneChange, &change_);
}
