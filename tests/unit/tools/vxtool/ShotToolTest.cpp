// vxtool shot: a role figure, whose layout has no size and stands on its own origin, is drawn
// whole, feet and head inside the picture, at the end of its timeline and at the end of a jump.
#include <gtest/gtest.h>

#include <string>

#include "Engine/assets/FileUtils.h"
#include "Engine/assets/Image.h"
#include "support/Command.h"
#include "support/TempDir.h"

namespace {

// The rows of the picture that hold anything but the black background: {first, last}, y from the top.
std::pair<int, int> DrawnRows(const vx::Image& image) {
  int first = -1;
  int last = -1;
  for (int y = 0; y < image.Height(); ++y)
    for (int x = 0; x < image.Width(); ++x) {
      const vx::Color4B c = image.At(x, y);
      if (c.r + c.g + c.b > 30) {
        if (first < 0) first = y;
        last = y;
        break;
      }
    }
  return {first, last};
}

TEST(ShotTool, ARoleFigureIsDrawnWhole) {
  TempDir dir;
  for (const char* anim : {"", "--anim JumpL"}) {
    const std::string out = dir.File("figure.png");
    const CommandRun run = RunCommand(std::string(VX_BIN_DIR) + "/vxtool shot " + VX_TEST_CONTENT +
                                      "/UI/Role/Role01.csb " + anim + " --out " + out + " 2>&1");
    ASSERT_EQ(run.status, 0) << run.output;
    vx::Image image;
    vx::FileUtils::Get().SetSearchPaths({dir.Path()});
    ASSERT_TRUE(image.LoadFile("figure.png")) << anim;
    const auto [first, last] = DrawnRows(image);
    EXPECT_GT(first, 0) << anim << ": nothing drawn, or cut at the top";
    EXPECT_LT(last, image.Height() - 8) << anim << ": cut at the bottom";
  }
}

}  // namespace
