// MySceneMgr: knows the current kind of scene and announces every change on "eSceneChange",
// once when the new scene is being built (phase 0) and once when it is on stage (phase 1).
#pragma once

#include <cstdint>

#include "Base/Singletonable.h"

namespace vx {
class Node;
}

enum SceneType : int32_t {
  eSceneLogo = 1,
  eSceneLoading = 2,
  eSceneWait = 4,
  eSceneBattle = 8,
};

// Payload of "eSceneChange".
struct SceneChangeData {
  int32_t phase;     // 0 being built, 1 entered the stage
  int32_t previous;  // SceneType before the change
  int32_t current;   // SceneType of the new scene
  vx::Node* node;    // the new scene's main layer
};

class MySceneMgr : public Singletonable {
 public:
  void InitScene(SceneType type, vx::Node* root);
  void EnterScene();
  void NotifyWorld();

  const SceneChangeData& GetChange() const { return change_; }
  int32_t GetCurrentScene() const { return change_.current; }

 private:
  SceneChangeData change_{0, 0, 0, nullptr};
  bool busy_ = false;
};
