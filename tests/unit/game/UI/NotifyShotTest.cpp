// The message box drawn offscreen: the picture is written, shows the box, and its title and
// text are drawn inside the areas the layout gives them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "Base/MySingleton.h"
#include "Engine/assets/FileUtils.h"
#include "Engine/render/Renderer.h"
#include "Engine/render/offscreen/OffscreenRenderer.h"
#include "Engine/scene/Director.h"
#include "Engine/scene/Scene.h"
#include "Engine/ui/Text.h"
#include "PreMgr/MyNoticeMgr.h"
#include "PreMgr/MyUIMgr.h"
#include "UI/UINotify.h"
#include "support/Screenshot.h"
#include "support/game/CoreFixture.h"

namespace {

struct NotifyShot : CoreFixture {
  NotifyShot() {
    vx::FileUtils::Get().SetSearchPaths({VX_TEST_CONTENT});
    vx::Director::Get().SetRenderer(&renderer);
    notices->InitData();
    notices->ClearAllCommonNotice();
    vx::Scene* scene = vx::Scene::Create();
    vx::Director::Get().RunWithScene(scene);
    driver_.Step();
    panel = UINotify::create();
    scene->AddChild(panel);
    MySingleton<MyUIMgr>::GetInstance()->RegisterUI(eUINotify, panel);
  }
  ~NotifyShot() override {
    MySingleton<MyUIMgr>::GetInstance()->UnregisterUI(eUINotify);
    vx::Director::Get().SetRenderer(nullptr);
  }
  vx::ui::Text* TextNamed(const char* name) {
    return static_cast<vx::ui::Text*>(panel->FindChildRecursive(name));
  }
  // The window box of a node, a few pixels wider for the outline and the shadow.
  vx::Rect WindowBox(vx::Node* node) {
    const vx::Size s = node->GetContentSize();
    vx::Rect r = vx::Renderer::WindowBounds(
        vx::Rect(0, 0, s.width, s.height),
        vx::Director::Get().GetDesignToWindowTransform() * node->NodeToWorldTransform());
    r.origin = r.origin - vx::Vec2(4, 4);
    r.size = vx::Size(r.size.width + 8, r.size.height + 8);
    return r;
  }

  vx::OffscreenRenderer renderer;
  MyNoticeMgr* notices = MySingleton<MyNoticeMgr>::GetInstance();
  UINotify* panel = nullptr;
};

TEST_F(NotifyShot, TheOpenBoxShowsItsTitleAndTextWhereTheLayoutPutsThem) {
  NoticeData n;
  n.type_ = 4;
  n.showType_ = eNotifyShowOK;
  n.title_ = "Level up";
  n.description_ = "You reached level 5!";
  notices->PushNotice(n);
  driver_.Step(40);  // opened
  const std::string path = VX_BIN_DIR "/NotifyShot.png";
  std::filesystem::remove(path);
  ASSERT_TRUE(renderer.SavePng(path));
  EXPECT_GT(std::filesystem::file_size(path), 1000u);
  const vx::Image shown = renderer.ReadPixels();
  ASSERT_FALSE(shown.Empty());

  // Not blank: the box and its parts bring many colours.
  EXPECT_GT(DistinctColours(shown, 4), 50u);

  // The same frame without the texts differs only inside the two text areas, and in both.
  TextNamed("MessageContent_1")->SetString("");
  TextNamed("MessageContent_2")->SetString("");
  driver_.Step();
  const vx::Image bare = renderer.ReadPixels();
  const vx::Rect title = WindowBox(TextNamed("MessageContent_1"));
  const vx::Rect text = WindowBox(TextNamed("MessageContent_2"));
  int inTitle = 0, inText = 0, elsewhere = 0;
  for (int y = 0; y < shown.Height(); ++y)
    for (int x = 0; x < shown.Width(); ++x) {
      if (shown.At(x, y) == bare.At(x, y)) continue;
      const vx::Vec2 p(static_cast<float>(x), static_cast<float>(y));
      if (title.Contains(p))
        ++inTitle;
      else if (text.Contains(p))
        ++inText;
      else
        ++elsewhere;
    }
  EXPECT_GT(inTitle, 200);
  EXPECT_GT(inText, 200);
  EXPECT_EQ(elsewhere, 0);
}

}  // namespace
