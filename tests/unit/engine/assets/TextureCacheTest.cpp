// Pictures held once and let go: when a scene ends, the picture files nothing shows any more
// leave the texture cache (the most recent within its budget stay for the next scene), while
// sheets, downloads and what the new scene shows stay; a picture whose decoded pixels were
// dropped after upload decodes again to the same pixels.
#include <gtest/gtest.h>

#include <fstream>

#include "Engine/assets/FileUtils.h"
#include "Engine/assets/Image.h"
#include "Engine/assets/SpriteFrameCache.h"
#include "Engine/assets/TextureCache.h"
#include "Engine/scene/Director.h"
#include "Engine/scene/Scene.h"
#include "Engine/scene/Sprite.h"
#include "support/TempDir.h"

namespace {

class TextureCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // 64 KB pictures, so that the budget of unused ones is easy to count in.
    for (const char* name : {"a.png", "b.png", "c.png", "d.png"})
      ASSERT_TRUE(vx::Image(128, 128, {10, 20, 30, 255}).SavePng(dir_.File(name)));
    vx::FileUtils::Get().SetSearchPaths({dir_.Path(), VX_TEST_FIXTURES "/render"});
  }
  void TearDown() override {
    vx::Director::Get().Reset();
    vx::SpriteFrameCache::Get().RemoveSpriteFrames();
    vx::TextureCache::Get().RemoveAllTextures();
    vx::TextureCache::Get().SetUnusedBudget(vx::TextureCache::kDefaultUnusedBudgetBytes);
    vx::AutoreleasePool::Current().Drain();
  }
  static vx::Scene* SceneShowing(std::initializer_list<const char*> pictures) {
    vx::Scene* scene = vx::Scene::Create();
    for (const char* picture : pictures) scene->AddChild(vx::Sprite::Create(picture));
    return scene;
  }
  static void NextScene(vx::Scene* scene) {
    vx::Director::Get().ReplaceScene(scene);
    vx::Director::Get().MainLoop(1.0f / 60);
  }
  TempDir dir_;
};

TEST_F(TextureCacheTest, ASceneThatEndsLetsGoOfWhatNothingShows) {
  vx::TextureCache& cache = vx::TextureCache::Get();
  cache.SetUnusedBudget(size_t{64} * 1024);  // room for one unused picture
  ASSERT_EQ(vx::SpriteFrameCache::Get().AddSpriteFramesWithFile("sheet.json", "sheet.png"), 2);
  vx::Director::Get().RunWithScene(SceneShowing({"a.png", "b.png", "Sheet/Red.png"}));
  vx::Director::Get().MainLoop(1.0f / 60);
  NextScene(SceneShowing({"c.png", "b.png"}));
  EXPECT_EQ(cache.Count(), 4u) << "a.png went unused and is kept: the budget holds one";
  NextScene(SceneShowing({"d.png"}));
  // a.png, b.png and c.png are unused now; only the one used last (c.png) stays.
  EXPECT_EQ(cache.Count(), 3u);
  EXPECT_EQ(cache.GetTextureForKey("a.png"), nullptr);
  EXPECT_EQ(cache.GetTextureForKey("b.png"), nullptr);
  EXPECT_NE(cache.GetTextureForKey("c.png"), nullptr);
  EXPECT_NE(cache.GetTextureForKey("d.png"), nullptr) << "what the scene shows stays";
  EXPECT_NE(cache.GetTextureForKey("sheet.png"), nullptr) << "a sheet loaded ahead stays";
  EXPECT_NE(vx::SpriteFrameCache::Get().GetSpriteFrameByName("Sheet/Red.png"), nullptr);
}

TEST_F(TextureCacheTest, UndecodedPicturesCostNoBudget) {
  vx::TextureCache& cache = vx::TextureCache::Get();
  cache.SetUnusedBudget(0);
  cache.SetPixelsOnDemand(true);
  ASSERT_NE(cache.AddImage("a.png"), nullptr);
  EXPECT_EQ(cache.AddImage("not-there.png"), nullptr);
  std::ofstream(dir_.File("text.png")) << "not a picture";
  EXPECT_EQ(cache.AddImage("text.png"), nullptr) << "refused as without pixels on demand";
  vx::AutoreleasePool::Current().Drain();
  EXPECT_EQ(cache.RemoveUnusedTextures(), 0u) << "the next scene finds it without reading the file";
  cache.SetPixelsOnDemand(false);
  ASSERT_NE(cache.AddImage("b.png"), nullptr);
  vx::AutoreleasePool::Current().Drain();
  EXPECT_EQ(cache.RemoveUnusedTextures(), 1u) << "decoded pixels count";
}

TEST_F(TextureCacheTest, DownloadedPicturesStayWhenUnused) {
  vx::TextureCache& cache = vx::TextureCache::Get();
  cache.SetUnusedBudget(0);
  const std::vector<uint8_t> png = vx::FileUtils::Get().ReadBytes(dir_.File("a.png"));
  ASSERT_NE(cache.AddImage("friend-7", png.data(), png.size()), nullptr);
  ASSERT_NE(cache.AddImage("b.png"), nullptr);
  vx::AutoreleasePool::Current().Drain();
  EXPECT_EQ(cache.RemoveUnusedTextures(), 1u);
  EXPECT_NE(cache.GetTextureForKey("friend-7"), nullptr) << "its key is all there is to find it again";
  EXPECT_EQ(cache.GetTextureForKey("b.png"), nullptr);
}

TEST_F(TextureCacheTest, DroppedPixelsOfAPictureFileDecodeAgain) {
  vx::Texture* texture = vx::TextureCache::Get().AddImage("quad.png");
  ASSERT_NE(texture, nullptr);
  const std::vector<uint8_t> pixels = texture->GetImage().Pixels();
  texture->ReleaseImage();
  EXPECT_TRUE(texture->GetImage().Empty());
  EXPECT_EQ(texture->Width(), 4) << "the size stays known";
  ASSERT_TRUE(texture->ReloadImage());
  EXPECT_EQ(texture->GetImage().Pixels(), pixels);

  // A texture that came from no file keeps its pixels: nothing could bring them back.
  vx::Texture* made = vx::Texture::Create(vx::Image(2, 2, {1, 2, 3, 4}), "made");
  made->ReleaseImage();
  EXPECT_FALSE(made->GetImage().Empty());
}

}  // namespace
