// CoreFixture: a headless director with a view of a chosen frame size and the core managers
// created as launch creates them, for tests of the application core.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/base/Types.h"
#include "Engine/testing/HeadlessDriver.h"

class CoreFixture : public ::testing::Test {
 protected:
  explicit CoreFixture(vx::Size frame = {640, 1136});
  ~CoreFixture() override;

  vx::HeadlessDriver driver_;
};

// Records every line the platform log receives while it lives.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  const std::vector<std::string>& Lines() const { return lines_; }
  bool Contains(const std::string& text) const;

 private:
  std::vector<std::string> lines_;
};
