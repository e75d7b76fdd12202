// The log sink as the phone builds it: every entry goes to the system log through
// __android_log_write with its own priority and tag, and the text as the game formatted it.
// The system log library of this machine hands each entry to the logger a program installs
// (on a device that is the log daemon's); the test installs its own and reads what arrives.
#include <android/log.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/base/Log.h"

namespace {

struct Entry {
  int priority;
  std::string tag;
  std::string text;
  bool operator==(const Entry&) const = default;
};

std::vector<Entry>& Seen() {
  static std::vector<Entry> seen;
  return seen;
}

void Record(const struct __android_logger_data* data, const char* message) {
  Seen().push_back({data->priority, data->tag != nullptr ? data->tag : "", message});
}

class AndroidLog : public ::testing::Test {
 protected:
  AndroidLog() {
    __android_log_set_logger(Record);
    __android_log_set_minimum_priority(ANDROID_LOG_VERBOSE);
    Seen().clear();
    vx::LogSink::Get().SetConsole(true);
  }
};

TEST_F(AndroidLog, EachPriorityReachesTheSystemLogWithItsTag) {
  const std::pair<vx::LogPriority, int> priorities[] = {
      {vx::LogPriority::kVerbose, ANDROID_LOG_VERBOSE}, {vx::LogPriority::kDebug, ANDROID_LOG_DEBUG},
      {vx::LogPriority::kInfo, ANDROID_LOG_INFO},       {vx::LogPriority::kWarn, ANDROID_LOG_WARN},
      {vx::LogPriority::kError, ANDROID_LOG_ERROR},
  };
  std::vector<Entry> expected;
  for (const auto& [ours, android] : priorities) {
    vx::LogSink::Get().Write(ours, "vx", "entry");
    expected.push_back({android, "vx", "entry"});
  }
  EXPECT_EQ(Seen(), expected);
}

TEST_F(AndroidLog, TheGameDebugLineKeepsItsTagAndNewline) {
  // As the game's diagnostics write a report: debug priority, the game's tag, the text ending in
  // its newline (not a second one), nothing taken for a format.
  vx::LogSink::Get().Write(vx::LogPriority::kDebug, "vantorix debug info", "Error 1021 at 100%s\n");
  EXPECT_EQ(Seen(),
            (std::vector<Entry>{{ANDROID_LOG_DEBUG, "vantorix debug info", "Error 1021 at 100%s\n"}}));
}

TEST_F(AndroidLog, AQuietConsoleWritesNothingButTheObserverStillSees) {
  int observed = 0;
  vx::LogSink::Get().SetObserver([&](vx::LogPriority, std::string_view, std::string_view) { ++observed; });
  vx::LogSink::Get().SetConsole(false);
  vx::EngineLog(vx::LogPriority::kInfo, "quiet %d", 1);
  vx::LogSink::Get().SetObserver(nullptr);
  EXPECT_TRUE(Seen().empty());
  EXPECT_EQ(observed, 1);
}

}  // namespace
