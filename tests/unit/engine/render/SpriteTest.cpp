// Sprites against the recording backend: which part of the picture lands where, tiling of a
// repeated picture, and a missing picture.
#include <gtest/gtest.h>

#include "Engine/assets/Image.h"
#include "Engine/assets/SpriteFrameCache.h"
#include "Engine/assets/TextureCache.h"
#include "Engine/render/null/NullRenderer.h"
#include "Engine/scene/Sprite.h"
#include "support/LogCapture.h"
#include "support/RenderTestSupport.h"

namespace {

using vx::DrawCall;
using vx::Rect;

class SpriteTest : public RenderFixture {
 protected:
  // The frame is as large as the design, so one design point is one pixel and the expected numbers
  // need no scaling. Base classes are constructed before members, so null_ is not yet alive when
  // RenderFixture receives it.
  SpriteTest() : RenderFixture(null_, {640, 1136}) {}
  ~SpriteTest() override {
    // Both caches are shared by the whole process; emptying them keeps one test's frames and
    // textures out of the next.
    vx::SpriteFrameCache::Get().RemoveSpriteFrames();
    vx::TextureCache::Get().RemoveAllTextures();
  }

  // Draws one frame and copies out its texture calls, leaving out calls of other kinds, so that
  // the tests can count pictures.
  std::vector<DrawCall> Quads() {
    driver_.Step(1);
    std::vector<DrawCall> out;
    for (const DrawCall& c : null_.Calls())
      if (c.kind == DrawCall::Kind::kTexture) out.push_back(c);
    return out;
  }

  vx::NullRenderer null_;
};

TEST_F(SpriteTest, SheetFrameDrawsItsRectangleCentredOnThePosition) {
  ASSERT_EQ(vx::SpriteFrameCache::Get().AddSpriteFramesWithFile("sheet.json", "sheet.png"), 2);
  vx::Sprite* s = vx::Sprite::CreateWithSpriteFrameName("Sheet/Blue.png");
  s->SetPosition(100, 100);
  s->SetColor({10, 20, 30});
  s->SetOpacity(51);
  scene_->AddChild(s);
  EXPECT_EQ(s->GetContentSize(), vx::Size(4, 4));

  const auto quads = Quads();
  ASSERT_EQ(quads.size(), 1u);
  EXPECT_EQ(quads[0].source, Rect(4, 0, 4, 4));
  EXPECT_EQ(quads[0].dest, Rect(0, 0, 4, 4));
  // A 4x4 sprite centred on (100, 100) has its lower left corner at (98, 98). The output's y grows
  // downwards, so that corner lands at 1136 - 98 = 1038.
  EXPECT_EQ(quads[0].transform.Apply({0, 0}), vx::Vec2(98, 1136 - 98));
  EXPECT_EQ(quads[0].color, (vx::Color4B{10, 20, 30, 51}));
}

TEST_F(SpriteTest, RepeatedPictureTilesTheWholeRectangle) {
  // A 4x4 tile over a 10x6 band starting inside the first tile.
  vx::Sprite* bar = vx::Sprite::Create("quad.png", Rect(1, 0, 10, 6));
  bar->SetTextureRepeat(true);
  scene_->AddChild(bar);
  EXPECT_EQ(bar->GetContentSize(), vx::Size(10, 6));

  const auto quads = Quads();
  float area = 0;
  for (const DrawCall& q : quads) {
    area += q.dest.size.width * q.dest.size.height;
    // Equal sizes mean that a piece is drawn unstretched; the limits below keep it inside the 4x4
    // tile and inside the 10x6 band.
    EXPECT_EQ(q.source.size, q.dest.size);
    EXPECT_GE(q.source.origin.x, 0);
    EXPECT_LE(q.source.origin.x + q.source.size.width, 4);
    EXPECT_LE(q.source.origin.y + q.source.size.height, 4);
    EXPECT_GE(q.dest.origin.x, 0);
    EXPECT_LE(q.dest.origin.x + q.dest.size.width, 10);
    EXPECT_GE(q.dest.origin.y, 0);
    EXPECT_LE(q.dest.origin.y + q.dest.size.height, 6);
  }
  // The cuts give widths 3, 4 and 3 and heights 4 and 2, so the six pieces add up to 10 * 6 = 60.
  // A missing or doubled piece would change the sum.
  EXPECT_FLOAT_EQ(area, 60);
  // Columns 1-4, 4-8, 8-11 of the tile strip times rows 0-4, 4-6.
  ASSERT_EQ(quads.size(), 6u);
  // The first piece is the top-left of the band: the tile's row 0 from column 1.
  EXPECT_EQ(quads[0].source, Rect(1, 0, 3, 4));
  // Inside the sprite y grows upwards, so the top piece, 4 high in a band of 6, starts at 6 - 4 =
  // 2.
  EXPECT_EQ(quads[0].dest, Rect(0, 2, 3, 4));
}

TEST_F(SpriteTest, WithoutRepeatARectangleStopsAtThePictureEdge) {
  vx::Sprite* s = vx::Sprite::Create("quad.png", Rect(2, 1, 10, 10));
  scene_->AddChild(s);
  const auto quads = Quads();
  ASSERT_EQ(quads.size(), 1u);
  // From (2, 1) only 2 columns and 3 rows of the 4x4 picture are left. They stay at the top of the
  // 10 high rectangle, so the piece starts at y = 10 - 3 = 7.
  EXPECT_EQ(quads[0].source, Rect(2, 1, 2, 3));
  EXPECT_EQ(quads[0].dest, Rect(0, 7, 2, 3));
}

TEST_F(SpriteTest, DownloadedPictureBecomesASpriteOfItsWholeTexture) {
  vx::Image image;
  ASSERT_TRUE(image.LoadFile("quad.png"));
  vx::Sprite* picture = vx::Sprite::CreateWithTexture(vx::Texture::Create(std::move(image), "friend-7"));
  // A sprite made from no texture can still join the scene; it just adds no quad, which is why one
  // is expected for two sprites.
  vx::Sprite* nothing = vx::Sprite::CreateWithTexture(nullptr);
  scene_->AddChild(picture);
  scene_->AddChild(nothing);
  EXPECT_EQ(picture->GetContentSize(), vx::Size(4, 4));
  const auto quads = Quads();
  ASSERT_EQ(quads.size(), 1u);
  EXPECT_EQ(quads[0].texture->GetKey(), "friend-7");
  EXPECT_EQ(quads[0].source, Rect(0, 0, 4, 4));
}

TEST_F(SpriteTest, MissingPictureLogsOnceAndDrawsNothing) {
  LogCapture log;
  vx::Sprite* s = vx::Sprite::Create("Resources/none.png");
  scene_->AddChild(s);
  EXPECT_TRUE(Quads().empty());
  // The second call draws another frame, so the single log line shows that the missing picture is
  // not reported again for each frame.
  EXPECT_TRUE(Quads().empty());
  EXPECT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(s->GetSpriteFrame(), nullptr);
}

}  // namespace
