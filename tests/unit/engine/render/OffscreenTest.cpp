// The offscreen backend draws real pixels: checked at known places of a small scene, through
// letterboxing, rotation, clipping and opacity, and written to a PNG that reads back the same.
#include <gtest/gtest.h>

#include <fstream>

#include "Engine/assets/Image.h"
#include "Engine/assets/SpriteFrameCache.h"
#include "Engine/assets/TextureCache.h"
#include "Engine/render/offscreen/OffscreenRenderer.h"
#include "Engine/scene/Sprite.h"
#include "support/LogCapture.h"
#include "support/RenderTestSupport.h"
#include "support/TempDir.h"

namespace {

using vx::Color4B;

class OffscreenTest : public RenderFixture {
 protected:
  // 64x200 frame: the design is drawn at scale 0.1 in a 64x113.6 band, 43.2 pixels down.
  OffscreenTest() : RenderFixture(offscreen_, {64, 200}) {}
  ~OffscreenTest() override {
    vx::TextureCache::Get().SetPixelsOnDemand(false);
    vx::SpriteFrameCache::Get().RemoveSpriteFrames();
    vx::TextureCache::Get().RemoveAllTextures();
  }

  vx::Image Frame() {
    driver_.Step(1);
    return offscreen_.ReadPixels();
  }
  static bool Near(Color4B a, Color4B b) {
    auto close = [](int x, int y) { return std::abs(x - y) <= 3; };
    return close(a.r, b.r) && close(a.g, b.g) && close(a.b, b.b);
  }

  vx::OffscreenRenderer offscreen_;
};

TEST_F(OffscreenTest, ScenePixelsLandWhereTheDesignPutsThem) {
  // Background fills the design; a quarter-opaque white box in the lower left; a picture whose
  // four colours must come out the right way up.
  scene_->AddChild(BoxNode::Create({640, 1136}, {0, 0, 128}));
  BoxNode* box = BoxNode::Create({200, 200}, {255, 255, 255});
  box->SetOpacity(64);
  scene_->AddChild(box);
  vx::Sprite* quad = vx::Sprite::Create("quad.png");
  quad->SetPosition(320, 568);
  quad->SetScale(100);  // 400 design points = 40 pixels
  scene_->AddChild(quad);

  const vx::Image image = Frame();
  ASSERT_EQ(image.Width(), 64);
  ASSERT_EQ(image.Height(), 200);
  EXPECT_TRUE(Near(image.At(32, 10), {0, 0, 0, 255})) << "letterbox bar stays black";
  EXPECT_TRUE(Near(image.At(60, 50), {0, 0, 128, 255}));
  EXPECT_TRUE(Near(image.At(5, 150), {64, 64, 159, 255})) << "white at 64/255 over blue";
  // The picture spans x 12..52, y 80..120 (design centre at pixel (32, 100)).
  EXPECT_TRUE(Near(image.At(20, 90), {255, 0, 0, 255}));
  EXPECT_TRUE(Near(image.At(44, 90), {0, 255, 0, 255}));
  EXPECT_TRUE(Near(image.At(20, 110), {0, 0, 255, 255}));
  EXPECT_TRUE(Near(image.At(44, 110), {255, 255, 255, 255}));
}

TEST_F(OffscreenTest, RotationAndClippingShapeWhatIsDrawn) {
  BoxNode* clip = BoxNode::Create({320, 1136}, {0, 0, 0}, true);
  scene_->AddChild(clip);
  // A 400x100 bar across the middle, turned 90 degrees: it stands upright, and only its left
  // half (inside the clip) shows.
  BoxNode* bar = BoxNode::Create({400, 100}, {255, 0, 0});
  bar->SetIgnoreAnchorPointForPosition(false);
  bar->SetAnchorPoint({0.5f, 0.5f});
  bar->SetPosition(320, 568);
  bar->SetRotation(90);
  clip->AddChild(bar);

  const vx::Image image = Frame();
  EXPECT_TRUE(Near(image.At(29, 100), {255, 0, 0, 255}));
  EXPECT_TRUE(Near(image.At(29, 82), {255, 0, 0, 255})) << "upright: reaches 20 pixels up";
  EXPECT_TRUE(Near(image.At(10, 100), {0, 0, 0, 255})) << "no longer lying across";
  EXPECT_TRUE(Near(image.At(34, 100), {0, 0, 0, 255})) << "clipped at the design's middle";
}

TEST_F(OffscreenTest, RepeatedTilesMeetWithoutGaps) {
  // A 4x4 red sheet frame repeated seven times down a band at a scale that puts every tile edge
  // between pixels (13.32 pixels a tile): no background may show between the tiles.
  ASSERT_EQ(vx::SpriteFrameCache::Get().AddSpriteFramesWithFile("sheet.json", "sheet.png"), 2);
  vx::Sprite* band = vx::Sprite::CreateWithSpriteFrameName("Sheet/Red.png");
  band->SetTextureRect(vx::Rect(0, 0, 4, 28));
  band->SetTextureRepeat(true);
  band->SetScale(33.3f);
  band->SetPosition(320, 568);
  scene_->AddChild(band);

  const vx::Image image = Frame();
  int first = -1, last = -1, gaps = 0;
  for (int y = 0; y < image.Height(); ++y) {
    if (!Near(image.At(32, y), {255, 0, 0, 255})) continue;
    if (first < 0) first = y;
    last = y;
  }
  for (int y = first; y <= last; ++y) gaps += !Near(image.At(32, y), {255, 0, 0, 255});
  EXPECT_EQ(gaps, 0);
  EXPECT_NEAR(last - first + 1, 28 * 33.3f * 0.1f, 1.5f);  // 93 pixels tall
}

TEST_F(OffscreenTest, ScreenshotIsAPngOfTheFrame) {
  scene_->AddChild(BoxNode::Create({640, 1136}, {0, 200, 0}));
  driver_.Step(1);
  TempDir dir;
  const std::string path = dir.Path() + "shot.png";
  ASSERT_TRUE(offscreen_.SavePng(path));
  vx::Image back;
  ASSERT_TRUE(back.LoadFile(path));
  EXPECT_EQ(back.Width(), 64);
  EXPECT_TRUE(Near(back.At(32, 100), {0, 200, 0, 255}));
  EXPECT_TRUE(Near(back.At(32, 5), {0, 0, 0, 255}));
}

// Headless runs read pictures for their size and decode them for the first frame drawn: that
// frame is the same, and a picture broken past its header draws nothing instead of failing.
TEST_F(OffscreenTest, PicturesOnDemandDecodeForTheFirstFrameThatDrawsThem) {
  vx::Sprite* eager = vx::Sprite::Create("quad.png");
  eager->SetPosition(320, 568);
  eager->SetScale(100);
  scene_->AddChild(eager);
  const vx::Image decodedFirst = Frame();
  eager->RemoveFromParent();
  vx::SpriteFrameCache::Get().RemoveSpriteFrames();
  vx::TextureCache::Get().RemoveAllTextures();

  TempDir dir;
  std::vector<uint8_t> broken = vx::FileUtils::Get().ReadBytes(vx::FileUtils::Get().FullPath("quad.png"));
  ASSERT_GT(broken.size(), 60u);
  for (size_t i = 41; i < 49; ++i) broken[i] ^= 0x5a;  // inside the pixel data, past the header
  std::ofstream(dir.File("broken.png"), std::ios::binary)
      .write(reinterpret_cast<const char*>(broken.data()), static_cast<std::streamsize>(broken.size()));
  vx::FileUtils::Get().SetSearchPaths({VX_TEST_FIXTURES "/render", dir.Path()});

  vx::TextureCache::Get().SetPixelsOnDemand(true);
  vx::Sprite* quad = vx::Sprite::Create("quad.png");
  quad->SetPosition(320, 568);
  quad->SetScale(100);
  scene_->AddChild(quad);
  vx::Sprite* bad = vx::Sprite::Create("broken.png");
  ASSERT_NE(bad->GetSpriteFrame(), nullptr) << "its header names a size";
  EXPECT_EQ(bad->GetContentSize().width, 4);
  const vx::Texture* texture = quad->GetSpriteFrame()->GetTexture();
  EXPECT_TRUE(texture->GetImage().Empty());
  EXPECT_EQ(texture->GetHeldBytes(), 0u);
  EXPECT_EQ(texture->Width(), 4);
  LogCapture log;
  scene_->AddChild(bad);
  const vx::Image onDemand = Frame();
  EXPECT_EQ(onDemand.Pixels(), decodedFirst.Pixels());
  EXPECT_GT(texture->GetHeldBytes(), 0u);
  EXPECT_TRUE(log.Contains("broken.png cannot be decoded from its file"));
}

}  // namespace
