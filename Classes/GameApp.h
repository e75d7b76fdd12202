// GameApp: the application the platform starts. Launch creates the view and the core
// managers and runs the logo scene; background and foreground stop and restart the frame loop;
// the destructor is the shutdown sequence.
#pragma once

#include "Engine/platform/Application.h"

class GameApp : public vx::Application {
 public:
  GameApp() = default;
  ~GameApp() override;

  void InitGLContextAttrs() override;
  bool ApplicationDidFinishLaunching() override;
  void ApplicationDidEnterBackground() override;
  void ApplicationWillEnterForeground() override;
};
