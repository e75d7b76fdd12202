// Text through the default font: Latin and Chinese strings render, outline and shadow grow
// the picture the way they should, labels render again only after a change, and a font that
// cannot be opened gives no picture with one log line.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "Engine/assets/sdl/FontCache.h"
#include "Engine/render/Renderer.h"
#include "Engine/render/Text.h"
#include "Engine/render/TextCache.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

// Renders strings straight through RenderText or by way of TextLabel, and judges the pictures by
// size, pixel colour and how often rendering took place. TextCache and FontCache are singletons
// that outlive a test, so the cache's render count is compared with a value read beforehand, and
// the budget is put back after use. This helper counts pixels with alpha above 128, so a faint
// antialiased edge adds nothing to the total.
int OpaquePixels(const vx::Image& image) {
  int n = 0;
  for (int y = 0; y < image.Height(); ++y)
    for (int x = 0; x < image.Width(); ++x) n += image.At(x, y).a > 128;
  return n;
}

TEST(TextTest, LatinAndChineseTextsRenderInTheirColour) {
  vx::TextStyle style;
  style.fontSize = 32;
  style.color = {255, 0, 0, 255};
  for (const char* text :
       {"Coins 1,500", "\xe9\x87\x91\xe5\xb8\x81\xe4\xb8\x8d\xe8\xb6\xb3"}) {  // "金币不足"
    SCOPED_TRACE(text);
    const vx::Image image = vx::RenderText(text, style);
    ASSERT_FALSE(image.Empty());
    // 48 pixels is one and a half times the font size, so a picture holding a single glyph of
    // ordinary width falls short.
    EXPECT_GT(image.Width(), 3 * 16);
    EXPECT_GE(image.Height(), 32);
    EXPECT_GT(OpaquePixels(image), 50) << "glyphs missing from the font";
    // Edge smoothing may change alpha alone. A half-covered pixel must still read 255, 0, 0, so a
    // colour multiplied by its alpha, such as 128, 0, 0, fails here.
    bool onlyRed = true;
    for (int y = 0; y < image.Height(); ++y)
      for (int x = 0; x < image.Width(); ++x)
        if (image.At(x, y).a > 0 && (image.At(x, y).g != 0 || image.At(x, y).r != 255)) onlyRed = false;
    EXPECT_TRUE(onlyRed);
  }
}

TEST(TextTest, OutlineAndShadowAddTheirWidthAndColour) {
  vx::TextStyle plain;
  plain.fontSize = 30;
  const vx::Image base = vx::RenderText("Ready", plain);

  vx::TextStyle outlined = plain;
  outlined.outlineSize = 3;
  outlined.outlineColor = {0, 0, 255, 255};
  const vx::Image edge = vx::RenderText("Ready", outlined);
  // The outline surrounds the text, so 3 pixels are added on both sides of each axis: 2 * 3 = 6.
  EXPECT_EQ(edge.Width(), base.Width() + 6);
  EXPECT_EQ(edge.Height(), base.Height() + 6);
  EXPECT_GT(OpaquePixels(edge), OpaquePixels(base));

  vx::TextStyle shadowed = plain;
  shadowed.shadow = true;
  shadowed.shadowOffset = {4, -5};  // right and down
  shadowed.shadowColor = {0, 255, 0, 255};
  const vx::Image shadow = vx::RenderText("Ready", shadowed);
  // A shadow lengthens the picture on one side per axis, by the size of the offset whatever its
  // sign: 4 across, and 5 down for an offset of -5.
  EXPECT_EQ(shadow.Width(), base.Width() + 4);
  EXPECT_EQ(shadow.Height(), base.Height() + 5);
  // The shadow shows below-right of the text: the bottom-right corner area holds green.
  bool green = false;
  for (int y = shadow.Height() - 12; y < shadow.Height(); ++y)
    for (int x = 0; x < shadow.Width(); ++x) {
      const vx::Color4B c = shadow.At(x, y);
      if (c.a > 200 && c.g > 200 && c.r < 50) green = true;
    }
  EXPECT_TRUE(green);
}

TEST(TextTest, LabelRendersOnlyAfterAChange) {
  vx::TextLabel label;
  EXPECT_EQ(label.GetTexture(), nullptr);  // empty string: nothing to draw
  label.SetText("Level 3");
  vx::Texture* texture = label.GetTexture();
  ASSERT_NE(texture, nullptr);
  // Taken after the first texture exists, so the checks below count further renders, whatever the
  // first one cost.
  const uint32_t renders = label.GetRenderCount();
  const vx::Size size = label.GetSize();
  // Setting an equal string must not mark the label as changed.
  label.SetText("Level 3");
  label.GetTexture();
  EXPECT_EQ(label.GetRenderCount(), renders);

  vx::TextStyle bigger = label.GetStyle();
  bigger.fontSize *= 2;
  label.SetStyle(bigger);
  label.GetTexture();
  // The new style costs one render, counted once the texture has been asked for again.
  EXPECT_EQ(label.GetRenderCount(), renders + 1);
  EXPECT_GT(label.GetSize().height, size.height);
  label.SetText("");
  EXPECT_EQ(label.GetTexture(), nullptr);
  // An emptied label must also drop its old size, or a layout would keep room for text that is
  // gone.
  EXPECT_EQ(label.GetSize(), vx::Size());
}

TEST(TextTest, LabelRendersAtItsDrawingScaleAndKeepsItsSizeInPoints) {
  vx::TextLabel label;
  vx::TextStyle style;
  style.fontSize = 20;
  style.outlineSize = 1;
  label.SetStyle(style);
  label.SetText("Ranking 12");
  // Read before any texture exists, as the reference for the size in points after rendering at
  // another scale.
  const vx::Size points = label.GetSize();
  const int narrow = label.GetTexture(1.0f)->Width();

  // Twice the pixels for a label drawn at twice the size; the same size in points.
  ASSERT_NE(label.GetTexture(2.0f), nullptr);
  // Glyph widths are rounded to pixels at each font size, so doubling the scale doubles the width
  // only roughly.
  EXPECT_NEAR(label.GetTexture(2.0f)->Width(), 2 * narrow, 4);
  EXPECT_NEAR(label.GetSize().width, points.width, 2);
  EXPECT_NEAR(label.GetSize().height, points.height, 2);
  // The texture held now was made for scale 2. Scales 1.9 and 1.1 are 0.95 and 0.55 of that, still
  // above half, while 0.5 is a quarter of it and forces a render.
  const uint32_t renders = label.GetRenderCount();
  // A little smaller, or anything down to half, reuses the sharper texture.
  label.GetTexture(1.9f);
  label.GetTexture(1.1f);
  EXPECT_EQ(label.GetRenderCount(), renders);
  // Far smaller renders again, smaller.
  EXPECT_LT(label.GetTexture(0.5f)->Width(), narrow);
  EXPECT_EQ(label.GetRenderCount(), renders + 1);
  // The negative fourth entry flips the y axis. The scale must still come out as 2, not -2, and
  // the translation 5, 7 must play no part.
  EXPECT_FLOAT_EQ(vx::Renderer::ScaleOf(vx::Affine{2, 0, 0, -2, 5, 7}), 2.0f);
}

TEST(TextTest, WrapWidthBreaksLongTexts) {
  vx::TextStyle style;
  style.fontSize = 24;
  // Rendered before wrapWidth is set, this gives the height of one line to compare with.
  const vx::Image line = vx::RenderText("one two three four five six", style);
  style.wrapWidth = 120;
  const vx::Image wrapped = vx::RenderText("one two three four five six", style);
  EXPECT_LE(wrapped.Width(), 120);
  EXPECT_GE(wrapped.Height(), 2 * line.Height());
}

TEST(TextTest, MeasuredSizeIsTheRenderedSize) {
  struct Case {
    const char* text;
    int size;
    int outline;
    bool shadow;
    int wrap;
  };
  // The cases mix things that can make a measurement differ from the drawn picture: outer spaces,
  // a narrow glyph, outlines, shadows and line breaks.
  const Case cases[] = {
      {"Play as guest", 24, 0, false, 0},
      {"01:40", 31, 2, false, 0},
      {"  spaced  ", 18, 1, true, 0},
      {"\xe9\x87\x91\xe5\xb8\x81", 40, 3, true, 0},  // "金币"
      {"j", 12, 0, true, 0},
      {"two\nlines", 20, 1, false, 0},                    // measured by rendering
      {"one two three four five six", 24, 2, true, 120},  // likewise
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    vx::TextStyle style;
    style.fontSize = c.size;
    style.outlineSize = c.outline;
    style.shadow = c.shadow;
    // Set for every case, but it matters just where the shadow is switched on.
    style.shadowOffset = {3, -2};
    style.wrapWidth = c.wrap;
    const vx::Image image = vx::RenderText(c.text, style);
    ASSERT_FALSE(image.Empty());
    // The match is exact, with no tolerance, because a label may report its measured size before
    // its texture exists and must not change size afterwards.
    EXPECT_EQ(vx::MeasureText(c.text, style), vx::Size(image.Width(), image.Height()));
  }
}

TEST(TextTest, LabelsShareTheirTextAndAreMeasuredWithoutRendering) {
  vx::TextCache& cache = vx::TextCache::Get();
  vx::TextStyle style;
  style.fontSize = 27;
  style.outlineSize = 2;
  vx::TextLabel first, second;
  first.SetStyle(style);
  second.SetStyle(style);
  first.SetText("Shared 7");
  second.SetText("Shared 7");
  // Read after both labels have their text, so the next check covers GetSize alone.
  const uint64_t renders = cache.GetRenderCount();
  const vx::Size size = first.GetSize();
  EXPECT_GT(size.width, 0);
  EXPECT_EQ(cache.GetRenderCount(), renders) << "one line is measured, not drawn";
  ASSERT_NE(first.GetTexture(), nullptr);
  // The same pointer, not merely an equal picture: equal text and style lead both labels to one
  // cached texture, for one render in total.
  EXPECT_EQ(second.GetTexture(), first.GetTexture());
  EXPECT_EQ(cache.GetRenderCount(), renders + 1);
  EXPECT_EQ(first.GetSize(), size);
}

TEST(TextTest, CacheKeepsToItsBudgetAndLabelsKeepWhatTheyShow) {
  vx::TextCache& cache = vx::TextCache::Get();
  const size_t budget = cache.GetBudget();
  // Entries left by earlier tests would otherwise count towards the small budget set next.
  cache.Clear();
  cache.SetBudget(size_t{64} * 1024);
  vx::TextLabel held;
  held.SetText("Held while the cache turns over");
  vx::Texture* shown = held.GetTexture();
  ASSERT_NE(shown, nullptr);
  const int width = shown->Width();
  // The number in the text makes each of the 200 entries distinct, so none is served from an
  // earlier one. Sizes run from 20 to 26. The budget is checked after each render, so going over
  // it even briefly fails.
  for (int i = 0; i < 200; ++i) {
    vx::TextStyle style;
    style.fontSize = 20 + i % 7;
    cache.Render("Filler " + std::to_string(i), style);
    EXPECT_LE(cache.GetBytes(), cache.GetBudget());
  }
  EXPECT_EQ(held.GetTexture(), shown);  // still the label's, and still whole
  EXPECT_EQ(shown->Width(), width);
  // Lowering the budget must evict at once, without waiting for another render.
  cache.SetBudget(0);
  EXPECT_EQ(cache.Count(), 0u);
  // The cache is shared by the whole process, so later tests need the former budget back.
  cache.SetBudget(budget);
}

TEST(TextTest, TextsInManySizesShareAFewFontFaces) {
  vx::TextStyle style;
  // Forty sizes, 10 to 49, with outlines cycling through 0, 1 and 2. Faces opened by earlier tests
  // count towards the limit too.
  for (int size = 10; size < 50; ++size) {
    style.fontSize = size;
    style.outlineSize = size % 3;
    EXPECT_FALSE(vx::RenderText("Size " + std::to_string(size), style).Empty());
  }
  EXPECT_LE(vx::FontCache::Get().FaceCount(), vx::FontCache::kMaxFaces);
}

TEST(TextTest, UnopenableFontLogsOnceAndDrawsNothing) {
  TempDir dir;
  // Opening and closing the stream leaves a file of zero bytes, which exists but holds no font.
  std::ofstream(dir.File("empty.ttf")).close();
  // The temporary stream is destroyed at the end of the statement, which flushes the text to disk
  // before the font is tried.
  std::ofstream(dir.File("text.ttf")) << "not a font at all, though it is named like one";
  for (const std::string& path :
       {std::string("/nonexistent/font.ttf"), dir.File("empty.ttf"), dir.File("text.ttf")}) {
    SCOPED_TRACE(path);
    // A fresh capture for each path, so the count of one line applies to that path alone.
    LogCapture log;
    vx::TextStyle style;
    style.fontPath = path;
    EXPECT_TRUE(vx::RenderText("hello", style).Empty());
    // A different string, so the silence of the second failure comes from remembering the font,
    // not the text.
    EXPECT_TRUE(vx::RenderText("again", style).Empty());
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find("cannot open " + path), std::string::npos) << log.Lines()[0];
  }
}

}  // namespace
