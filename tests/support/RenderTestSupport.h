// Helpers of the render tests: a director with a view and a renderer for one test, and a node
// that draws a solid rectangle over its content (optionally clipping its children).
#pragma once

#include <gtest/gtest.h>

#include "Engine/assets/FileUtils.h"
#include "Engine/render/Renderer.h"
#include "Engine/scene/Director.h"
#include "Engine/scene/Scene.h"
#include "Engine/scene/View.h"
#include "Engine/testing/HeadlessDriver.h"

class BoxNode : public vx::Node {
 public:
  static BoxNode* Create(vx::Size size, vx::Color3B color, bool clips = false) {
    auto* n = vx::CreateNode<BoxNode>();
    n->SetContentSize(size);
    n->SetColor(color);
    n->clips_ = clips;
    return n;
  }

 protected:
  void Draw(vx::Renderer& r, const vx::Affine& t, float opacity) override {
    const vx::Size s = GetContentSize();
    r.DrawSolidRect(vx::Rect(0, 0, s.width, s.height), t, vx::Renderer::Tint(GetColor(), opacity));
  }
  bool GetClippingRect(vx::Rect& rect) const override {
    const vx::Size s = GetContentSize();
    rect = vx::Rect(0, 0, s.width, s.height);
    return clips_;
  }

 private:
  bool clips_ = false;
};

// A 640x1136 design drawn into `frame` pixels through `renderer`, with an empty scene running.
class RenderFixture : public ::testing::Test {
 protected:
  RenderFixture(vx::Renderer& renderer, vx::Size frame) : driver_(frame) {
    vx::FileUtils::Get().SetSearchPaths({VX_TEST_FIXTURES "/render"});
    vx::Director& d = vx::Director::Get();
    d.SetView(vx::View::CreateWithTitle("test"));
    d.GetView()->SetDesignResolutionSize(640, 1136, vx::ResolutionPolicy::kShowAll);
    d.SetRenderer(&renderer);
    scene_ = vx::Scene::Create();
    d.RunWithScene(scene_);
  }
  ~RenderFixture() override { vx::Director::Get().Reset(); }

  vx::HeadlessDriver driver_;
  vx::Scene* scene_ = nullptr;
};
