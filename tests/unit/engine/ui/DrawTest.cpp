// What widgets draw: the picture for each button state, the filled part of a bar, a clipping
// layout's clip and background, and opacity passed down.
#include <gtest/gtest.h>

#include <string>

#include "Engine/render/null/NullRenderer.h"
#include "Engine/ui/Button.h"
#include "Engine/ui/ImageView.h"
#include "Engine/ui/Layout.h"
#include "Engine/ui/LoadingBar.h"
#include "UiFixture.h"

namespace {

using namespace vx::ui;

struct Drawing : UiFixture {
  Drawing() { director.SetRenderer(&renderer); }
  ~Drawing() override { director.SetRenderer(nullptr); }
  // The texture calls of the next frame.
  std::vector<vx::DrawCall> Frame() {
    driver.Step();
    std::vector<vx::DrawCall> calls;
    for (const vx::DrawCall& c : renderer.Calls())
      if (c.kind != vx::DrawCall::Kind::kClear) calls.push_back(c);
    return calls;
  }
  static std::string Picture(const vx::DrawCall& c) { return c.texture ? c.texture->GetKey() : "solid"; }
  vx::NullRenderer renderer;
};

TEST_F(Drawing, ButtonShowsThePictureOfItsState) {
  Button* b = Button::Create("red.png", "green.png", "blue.png");
  b->SetContentSize({100, 50});
  b->SetPosition(320, 568);
  scene->AddChild(b);
  struct Case {
    const char* what;
    std::function<void()> set;
    const char* picture;
    uint8_t shade;
  };
  const Case cases[] = {
      {"normal", [] {}, "red.png", 255},
      {"held",
       [&] {
         driver.TouchBegin(0, {320, 568});
       },
       "green.png", 255},
      {"released",
       [&] {
         driver.TouchEnd(0, {320, 568});
       },
       "red.png", 255},
      {"dim", [&] { b->SetBright(false); }, "blue.png", 255},
      {"dim without a disabled picture", [&] { b->LoadTextureDisabled(""); }, "red.png", 127},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.set();
    const auto calls = Frame();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_NE(Picture(calls[0]).find(c.picture), std::string::npos) << Picture(calls[0]);
    EXPECT_EQ(calls[0].color.r, c.shade);
  }
}

TEST_F(Drawing, LoadingBarDrawsOnlyItsFilledPartFromItsSide) {
  LoadingBar* bar = LoadingBar::Create("red.png", 40);
  bar->SetContentSize({200, 20});
  scene->AddChild(bar);
  auto calls = Frame();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].dest, vx::Rect(0, 0, 80, 20));
  EXPECT_FLOAT_EQ(calls[0].source.size.width, 8 * 0.4f);  // the picture is cut, not squeezed
  bar->SetDirection(LoadingBar::Direction::kRight);
  bar->SetPercent(250);  // kept at 100
  calls = Frame();
  EXPECT_EQ(calls[0].dest, vx::Rect(0, 0, 200, 20));
  bar->SetPercent(25);
  calls = Frame();
  EXPECT_EQ(calls[0].dest, vx::Rect(150, 0, 50, 20));
  EXPECT_FLOAT_EQ(calls[0].source.origin.x, 6);
}

TEST_F(Drawing, ClippingLayoutClipsItsChildrenAndFadesItsBackground) {
  Layout* panel = Layout::Create();
  panel->SetContentSize({100, 100});
  panel->SetPosition(10, 20);
  panel->SetClippingEnabled(true);
  panel->SetBackgroundColor({0, 0, 0, 200});
  panel->SetOpacity(128);
  ImageView* inside = ImageView::Create("green.png");
  inside->SetContentSize({300, 300});
  panel->AddChild(inside);
  ImageView* hidden = ImageView::Create("blue.png");
  hidden->SetVisible(false);
  panel->AddChild(hidden);
  scene->AddChild(panel);
  const auto calls = Frame();
  ASSERT_EQ(calls.size(), 2u);  // the background and the one visible picture
  EXPECT_EQ(Picture(calls[0]), "solid");
  EXPECT_EQ(calls[0].color.a, 100);  // 200 at half opacity
  EXPECT_EQ(calls[1].color.a, 128);  // opacity cascades to the child
  ASSERT_TRUE(calls[1].clipped);
  // The panel's rectangle in window pixels (y from the top of the 1136-point window).
  EXPECT_EQ(calls[1].clip, vx::Rect(10, 1136 - 120, 100, 100));
}

}  // namespace
