// The main of every test program: a fixed random seed so draws repeat, and a quiet log.
#include <gtest/gtest.h>

#include <cstdlib>

#include "Engine/base/Log.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  srand48(12345);
  if (std::getenv("VX_TEST_VERBOSE") == nullptr) vx::LogSink::Get().SetConsole(false);
  return RUN_ALL_TESTS();
}
