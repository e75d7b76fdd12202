// The main of the bridge's tests: a quiet log (VX_TEST_VERBOSE shows it) and a fixed random
// seed, as in every test program; the VM itself starts with the first case that needs it.
#include <gtest/gtest.h>

#include <cstdlib>

#include "Engine/base/Log.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  srand48(12345);
  if (std::getenv("VX_TEST_VERBOSE") == nullptr) vx::LogSink::Get().SetConsole(false);
  return RUN_ALL_TESTS();
}
