// The game drawn offscreen as a headless run draws it: after the logo has faded in, a
// screenshot shows the logo's marks where the design puts them, black around them, and the
// PNG written to disk reads back the same.
#include <gtest/gtest.h>

#include <cstdlib>

#include "Engine/assets/FileUtils.h"
#include "Engine/assets/Image.h"
#include "Engine/render/offscreen/OffscreenRenderer.h"
#include "Engine/scene/Director.h"
#include "Engine/testing/HeadlessDriver.h"
#include "GameApp.h"
#include "support/TempDir.h"

namespace {

bool Near(vx::Color4B a, vx::Color4B b) {
  return std::abs(a.r - b.r) <= 12 && std::abs(a.g - b.g) <= 12 && std::abs(a.b - b.b) <= 12;
}

TEST(LogoShot, LogoIsDrawnCentredOnTheScreen) {
  vx::HeadlessDriver driver({450, 800});
  vx::FileUtils::Get().SetSearchPaths({VX_TEST_CONTENT});
  TempDir data(true);
  vx::OffscreenRenderer offscreen;
  vx::Director::Get().SetRenderer(&offscreen);
  {
    GameApp app;
    app.InitGLContextAttrs();
    ASSERT_TRUE(app.ApplicationDidFinishLaunching());
    driver.Step(90);  // faded in after one second, held for the next
    const std::string path = data.Path() + "logo.png";
    ASSERT_TRUE(offscreen.SavePng(path));
    vx::Image shot;
    ASSERT_TRUE(shot.LoadFile(path));
    ASSERT_EQ(shot.Width(), 450);
    ASSERT_EQ(shot.Height(), 800);
    // The 480x320 logo at scale 450/640 around the centre (225, 400): the green disc of
    // "true" upper left, the red square of "false" right of it.
    EXPECT_TRUE(Near(shot.At(162, 337), {0x3f, 0xb6, 0x7b, 255}));
    EXPECT_TRUE(Near(shot.At(288, 393), {0xe2, 0x57, 0x4c, 255}));
    EXPECT_TRUE(Near(shot.At(20, 20), {0, 0, 0, 255}));
    EXPECT_TRUE(Near(shot.At(225, 700), {0, 0, 0, 255}));
    vx::Director::Get().End();
    driver.Step(1);
  }
  vx::Director::Get().Reset();
}

}  // namespace
