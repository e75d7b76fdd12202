// LoadingScene: the second scene of every launch, where the content is brought up to date,
// the tables and records come to life and the sheets preload before the home scene opens.
#pragma once

#include "Engine/scene/Scene.h"

class LoadingScene : public vx::Layer {
 public:
  static vx::Scene* CreateScene();

  bool Init() override;
  void OnEnter() override;
};
