// LogoScene: the first scene of every launch — the logo fades in, stays, fades out, and the
// loading scene follows.
#pragma once

#include "Engine/scene/Scene.h"

namespace vx {
class Sprite;
}

class LogoScene : public vx::Layer {
 public:
  static vx::Scene* CreateScene();

  bool Init() override;
  void OnEnter() override;
  void changeToHomeScene();
  void menuCloseCallback();

 private:
  vx::Sprite* logo_ = nullptr;
};
