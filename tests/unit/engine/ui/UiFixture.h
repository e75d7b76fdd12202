// UiFixture: a headless director with a 640 x 1136 view and a running scene to put widgets
// on, and a recorder of the touch events a widget reports.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/assets/FileUtils.h"
#include "Engine/scene/Director.h"
#include "Engine/scene/Scene.h"
#include "Engine/scene/View.h"
#include "Engine/testing/HeadlessDriver.h"
#include "Engine/ui/Widget.h"

struct UiFixture : ::testing::Test {
  UiFixture() {
    vx::FileUtils::Get().SetSearchPaths({VX_TEST_FIXTURES "/ui"});
    director.SetView(vx::View::CreateWithTitle("ui"));
    director.GetView()->SetDesignResolutionSize(640, 1136, vx::ResolutionPolicy::kShowAll);
    scene = vx::Scene::Create();
    director.RunWithScene(scene);
    driver.Step();
  }
  ~UiFixture() override { director.Reset(); }

  void Tap(vx::Vec2 p) {
    driver.TouchBegin(0, p);
    driver.TouchEnd(0, p);
  }

  vx::HeadlessDriver driver;
  vx::Director& director = vx::Director::Get();
  vx::Scene* scene = nullptr;
};

// Records what a widget's touch handler hears, as "began", "moved", "ended", "canceled".
struct TouchLog {
  std::vector<std::string> events;
  void Attach(vx::ui::Widget* widget) {
    widget->AddTouchEventListener([this](vx::Ref*, vx::ui::TouchEventType type) {
      static const char* kNames[] = {"began", "moved", "ended", "canceled"};
      events.emplace_back(kNames[static_cast<int>(type)]);
    });
  }
};
