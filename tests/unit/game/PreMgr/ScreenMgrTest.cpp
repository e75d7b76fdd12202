// The design scale, the centred work root and the side bars on differently shaped screens.
#include <gtest/gtest.h>

#include "Base/MyEvent.h"
#include "Base/MySingleton.h"
#include "Engine/scene/Director.h"
#include "Engine/scene/Scene.h"
#include "Engine/scene/Sprite.h"
#include "Engine/scene/View.h"
#include "Engine/ui/Layout.h"
#include "PreMgr/MyNoticeMgr.h"
#include "PreMgr/MySceneMgr.h"
#include "PreMgr/MyScreenMgr.h"
#include "support/game/CoreFixture.h"

namespace {

// The screen manager reads the visible size when it is built: build one per screen shape.
struct ScreenOf {
  explicit ScreenOf(vx::Size frame) {
    vx::Director::Get().SetView(std::make_unique<vx::View>("t", frame));
    vx::Director::Get().GetView()->SetDesignResolutionSize(frame.width, frame.height,
                                                           vx::ResolutionPolicy::kShowAll);
  }
  ~ScreenOf() { vx::Director::Get().SetView(nullptr); }
};

TEST(ScreenMgr, SideBarsFollowTheScreenShape) {
  struct Case {
    vx::Size frame;
    const char* picture;  // empty: no bars
    float scale;
  };
  const Case cases[] = {
      {{1280, 2272}, "", 0},                                              // exactly the design ratio
      {{1284, 2272}, "", 0},                                              // within 0.01 of it
      {{768, 1024}, "PAD01.png", (768 - 1024 * 640.0f / 1136) / 2 / 64},  // 3:4: bands left and right
      {{900, 1950}, "PAD02.png", (1950 - 900 * 1136.0f / 640) / 2 / 64},  // 9:19.5: above and below
  };
  for (const Case& c : cases) {
    ScreenOf screen(c.frame);
    MyScreenMgr mgr;
    EXPECT_EQ(mgr.barPicture_, c.picture) << c.frame.width;
    EXPECT_NEAR(mgr.barScale_, c.scale, 1e-4) << c.frame.width;
  }
}

TEST(ScreenMgr, GeometryOfATallScreen) {
  ScreenOf screen({900, 1950});
  MyScreenMgr mgr;
  const float s = 900.0f / 640;
  EXPECT_FLOAT_EQ(mgr.designScale_, s);
  const float g = (1950 - s * 1136) / 2;
  EXPECT_FLOAT_EQ(mgr.workRootPosition_.x, 0);
  EXPECT_FLOAT_EQ(mgr.workRootPosition_.y, g);
  EXPECT_FLOAT_EQ(mgr.barPositions_[0].x, 450);
  EXPECT_FLOAT_EQ(mgr.barPositions_[0].y, g / 2);
  EXPECT_FLOAT_EQ(mgr.barPositions_[1].y, 1950 - g / 2);
  // The strip is longer than the tile so that the tile repeats across the band.
  EXPECT_FLOAT_EQ(mgr.barTextureRect_.size.width, 900 / mgr.barScale_);
  EXPECT_FLOAT_EQ(mgr.barTextureRect_.size.height, 64);
  EXPECT_FLOAT_EQ(mgr.designAnchors_[eAnchorCenter].x, 320);
  EXPECT_FLOAT_EQ(mgr.designAnchors_[eAnchorCenter].y, 568);
  EXPECT_FLOAT_EQ(mgr.visibleAnchors_[eAnchorTopRight].x, 900);
  EXPECT_FLOAT_EQ(mgr.visibleAnchors_[eAnchorTopRight].y, 1950);
}

// A 3:4 screen: the home scene gets its two bars under the work root, the loading scene none.
struct WideScreen : CoreFixture {
  WideScreen() : CoreFixture({768, 1024}) {}
};

TEST_F(WideScreen, HomeSceneGetsBarsAndLoadingSceneDoesNot) {
  MySceneMgr* scenes = MySingleton<MySceneMgr>::GetInstance();
  MyScreenMgr* screen = MySingleton<MyScreenMgr>::GetInstance();
  vx::RefPtr<vx::Layer> loading(vx::Layer::Create()), home(vx::Layer::Create());

  scenes->InitScene(eSceneLoading, loading.get());
  EXPECT_EQ(loading->GetChildrenCount(), 1u);
  ASSERT_EQ(screen->GetWorkRoot(), loading->GetChildByTag(MyScreenMgr::kWorkRootTag));

  scenes->InitScene(eSceneWait, home.get());
  vx::Node* work = screen->GetWorkRoot();
  ASSERT_NE(work, nullptr);
  EXPECT_EQ(work->GetParent(), home.get());
  EXPECT_TRUE(static_cast<vx::ui::Layout*>(work)->IsClippingEnabled());
  EXPECT_EQ(work->GetContentSize(), vx::Size(640, 1136));
  int bars = 0;
  for (vx::Node* child : home->GetChildren()) {
    if (child->GetTag() != MyScreenMgr::kBarTag) continue;
    ++bars;
    auto* sprite = static_cast<vx::Sprite*>(child);
    EXPECT_EQ(sprite->GetFile(), "PAD01.png");
    EXPECT_TRUE(sprite->IsTextureRepeat());
    EXPECT_LT(sprite->GetLocalZOrder(), work->GetLocalZOrder());
  }
  EXPECT_EQ(bars, 2);
}

TEST_F(WideScreen, RootWithNoSceneRunningIsAnError) {
  LogCapture log;
  MyScreenMgr fresh;
  EXPECT_EQ(fresh.GetWorkRoot(), nullptr);
  EXPECT_TRUE(log.Contains("MyScreenMgr::GetWorkRoot cant't find current scene"));
  EXPECT_EQ(MySingleton<MyNoticeMgr>::GetInstance()->CommonNoticeCount(), 1u);
}

}  // namespace
