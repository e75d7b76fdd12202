// Pictures from outside: decoding, the texture cache, the default pixel format, sheets and
// single pictures by frame name, and what bad files do.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "Engine/assets/FileUtils.h"
#include "Engine/assets/Image.h"
#include "Engine/assets/SpriteFrameCache.h"
#include "Engine/assets/TextureCache.h"
#include "Engine/base/Ref.h"
#include "support/LogCapture.h"

namespace {

// Loads pictures from the render fixtures through Image, TextureCache and SpriteFrameCache, and
// checks pixels, sharing and failures. Files go by name through the FileUtils search path, while
// the raw bytes read here are handed to the texture cache under a made-up key, as a download would
// be. The caches and the default pixel format are shared by the whole process, so TearDown resets
// them after each test. Failure tests capture the log and expect one line for each refused load.
std::vector<uint8_t> Bytes(const std::string& name) {
  std::ifstream in(std::string(VX_TEST_FIXTURES "/render/") + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class PictureTest : public ::testing::Test {
 protected:
  void SetUp() override { vx::FileUtils::Get().SetSearchPaths({VX_TEST_FIXTURES "/render"}); }
  void TearDown() override {
    // Frames go before the textures they refer to, and the pool is drained last to release what is
    // still waiting for its autorelease.
    vx::SpriteFrameCache::Get().RemoveSpriteFrames();
    vx::TextureCache::Get().RemoveAllTextures();
    vx::Texture::SetDefaultPixelFormat(vx::PixelFormat::kRGBA8888);
    vx::AutoreleasePool::Current().Drain();
  }
};

TEST_F(PictureTest, DecodesPixelsRowsFromTheTop) {
  vx::Image image;
  ASSERT_TRUE(image.LoadFile("quad.png"));
  EXPECT_EQ(image.Width(), 4);
  EXPECT_EQ(image.Height(), 4);
  // The four corners differ in colour, so a flipped or mirrored decode shows: read from the bottom
  // up, (0, 0) would be blue and not red.
  EXPECT_EQ(image.At(0, 0), (vx::Color4B{255, 0, 0, 255}));
  EXPECT_EQ(image.At(3, 0), (vx::Color4B{0, 255, 0, 255}));
  EXPECT_EQ(image.At(0, 3), (vx::Color4B{0, 0, 255, 255}));
  EXPECT_EQ(image.At(3, 3), (vx::Color4B{255, 255, 255, 255}));
}

TEST_F(PictureTest, DecodesJpegToo) {
  vx::Image image;
  ASSERT_TRUE(image.LoadFile("quad.jpg"));
  ASSERT_EQ(image.Width(), 4);
  const vx::Color4B topLeft = image.At(0, 0);
  // JPEG is lossy, so red is checked with margins rather than as exactly 255, 0, 0. The format has
  // no alpha, hence a full 255.
  EXPECT_GT(topLeft.r, 200);
  EXPECT_LT(topLeft.g, 80);
  EXPECT_EQ(topLeft.a, 255);
}

TEST_F(PictureTest, BadPicturesLogOneLineAndGiveNoTexture) {
  struct Case {
    const char* file;
    const char* logged;
  };
  const Case cases[] = {
      {"broken.png", "broken.png is not a picture"},
      {"huge.png", "larger than"},
      {"huge.jpg", "larger than"},
      {"missing.png", "missing.png not found"},
      {"sheet.json", "sheet.json is not a picture"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    // A new capture for each row keeps the line count to that row's load.
    LogCapture log;
    EXPECT_EQ(vx::TextureCache::Get().AddImage(c.file), nullptr);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains(c.logged)) << log.Lines()[0];
  }
  // A refused picture must not leave an entry behind, or a later request would find a useless one.
  EXPECT_EQ(vx::TextureCache::Get().Count(), 0u);
  // Bytes from a download go through the same checks.
  const std::vector<uint8_t> broken = Bytes("broken.png");
  LogCapture log;
  EXPECT_EQ(vx::TextureCache::Get().AddImage("friend-42", broken.data(), broken.size()), nullptr);
  // Null data of length zero is refused like broken bytes and logs its own line, which makes two
  // in this capture.
  EXPECT_EQ(vx::TextureCache::Get().AddImage("friend-42", nullptr, 0), nullptr);
  EXPECT_EQ(log.Lines().size(), 2u);
}

TEST_F(PictureTest, CacheSharesOneTextureAndKeepsTheFormatItWasLoadedWith) {
  vx::Texture::SetDefaultPixelFormat(vx::PixelFormat::kRGBA4444);
  vx::Texture* first = vx::TextureCache::Get().AddImage("quad.png");
  ASSERT_NE(first, nullptr);
  // The default changes between the two loads. The second call must return the cached texture as
  // it is, not decode it again in the new format.
  vx::Texture::SetDefaultPixelFormat(vx::PixelFormat::kRGBA8888);
  EXPECT_EQ(vx::TextureCache::Get().AddImage("quad.png"), first);
  EXPECT_EQ(first->GetPixelFormat(), vx::PixelFormat::kRGBA4444);
  // 4 x 4 pixels at 2 bytes each, 32 bytes; with kRGBA8888 it would be 64.
  EXPECT_EQ(first->GetMemoryBytes(), 4u * 4u * 2u);
  const std::vector<uint8_t> bytes = Bytes("quad.png");
  // The same picture under another key is a new entry, so it is decoded with the default in force
  // now.
  vx::Texture* downloaded = vx::TextureCache::Get().AddImage("friend-1", bytes.data(), bytes.size());
  ASSERT_NE(downloaded, nullptr);
  EXPECT_EQ(downloaded->GetPixelFormat(), vx::PixelFormat::kRGBA8888);
  EXPECT_EQ(vx::TextureCache::Get().GetTextureForKey("friend-1"), downloaded);
}

TEST_F(PictureTest, SheetFramesAndSinglePicturesAreFoundByName) {
  LogCapture log;
  auto& frames = vx::SpriteFrameCache::Get();
  // The result counts the frames that were added; bad entries do not make the whole sheet fail.
  EXPECT_EQ(frames.AddSpriteFramesWithFile("sheet.json", "sheet.png"), 2);
  // The wrong-typed entry and the one reaching outside the picture are skipped, in one line.
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_TRUE(log.Contains("skipped 2 bad frame entries"));

  vx::SpriteFrame* blue = frames.GetSpriteFrameByName("Sheet/Blue.png");
  ASSERT_NE(blue, nullptr);
  // Blue is the 4 x 4 square that starts at x = 4, so its rectangle is in sheet pixels and not
  // relative to the frame.
  EXPECT_EQ(blue->GetRect(), vx::Rect(4, 0, 4, 4));
  // Frames share the sheet's cached texture, which is kept under the picture's file name.
  EXPECT_EQ(blue->GetTexture(), vx::TextureCache::Get().GetTextureForKey("sheet.png"));
  EXPECT_EQ(frames.GetSpriteFrameByName("Sheet/Outside.png"), nullptr);

  // A plain file is a frame of its own once asked for, and stays the same frame.
  EXPECT_EQ(frames.GetSpriteFrameByName("quad.png"), nullptr);
  // GetSpriteFrameByName looks among known frames and loads nothing; FindPicture loads the file
  // when no frame has the name, and its frame covers the whole picture.
  vx::SpriteFrame* single = frames.FindPicture("quad.png");
  ASSERT_NE(single, nullptr);
  EXPECT_EQ(single->GetRect(), vx::Rect(0, 0, 4, 4));
  EXPECT_EQ(frames.FindPicture("quad.png"), single);
  // FindPicture also finds sheet frames, and returns the same object as the lookup by name.
  EXPECT_EQ(frames.FindPicture("Sheet/Blue.png"), blue);
}

TEST_F(PictureTest, BadSheetsAddNothingWithOneLine) {
  struct Case {
    const char* list;
    const char* texture;
    const char* logged;
  };
  // The last two rows pair a good list with a bad picture: its frames must not be registered
  // without a texture.
  const Case cases[] = {
      {"missing.json", "sheet.png", "missing.json not found"},
      {"not_json.json", "sheet.png", "parse error"},
      {"no_frames.json", "sheet.png", "no \"frames\" array"},
      {"sheet.json", "broken.png", "broken.png is not a picture"},
      {"sheet.json", "missing.png", "missing.png not found"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.list + std::string(" + ") + c.texture);
    LogCapture log;
    EXPECT_EQ(vx::SpriteFrameCache::Get().AddSpriteFramesWithFile(c.list, c.texture), 0);
    // Nothing clears the cache between rows, so a frame left by one row would also fail the rows
    // after it.
    EXPECT_EQ(vx::SpriteFrameCache::Get().Count(), 0u);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains(c.logged)) << log.Lines()[0];
  }
}

}  // namespace
