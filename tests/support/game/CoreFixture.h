// CoreFixture: a headless director with a view of a chosen frame size and the core managers
// created as launch creates them, for tests of the application core.
#pragma once

#include <gtest/gtest.h>

#include "Engine/base/Types.h"
#include "Engine/testing/HeadlessDriver.h"
#include "support/LogCapture.h"  // most tests of the core read the log too
#include "support/Screenshot.h"

class CoreFixture : public ::testing::Test {
 protected:
  // The frame is 640 × 1136 unless the screenshot script asks for another size.
  explicit CoreFixture(vx::Size frame = ShotFrameSize({640, 1136}));
  ~CoreFixture() override;

  vx::HeadlessDriver driver_;
};
