// The main of every test program: SDL's dummy drivers, a fixed random seed so draws repeat, a quiet log, a
// writable folder of its own (no test ever writes into the player's real save folder), and the
// autorelease pool drained after each test as a frame would, so that leak checks see only
// real leaks.
#include <gtest/gtest.h>

#include <cstdlib>

#include "Engine/base/Log.h"
#include "Engine/base/Ref.h"
#include "TempDir.h"

namespace {
class DrainPool : public ::testing::EmptyTestEventListener {
  void OnTestEnd(const ::testing::TestInfo&) override { vx::AutoreleasePool::Current().Drain(); }
};
}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // No sound card and no display: SDL's dummy drivers, unless a test run asks for others.
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  srand48(12345);
  TempDir writable(true);
  if (std::getenv("VX_TEST_VERBOSE") == nullptr) vx::LogSink::Get().SetConsole(false);
  ::testing::UnitTest::GetInstance()->listeners().Append(new DrainPool);
  return RUN_ALL_TESTS();
}
