// Error reports: one log line, the cut at 1021 characters, the error notice, the mask.
#include <gtest/gtest.h>

#include <string>

#include "Base/MyDebug.h"
#include "Base/MySingleton.h"
#include "PreMgr/MyNoticeMgr.h"
#include "support/game/CoreFixture.h"

namespace {

using Debug = CoreFixture;

// Drives the shared MyDebug instance and checks its output in two places: the lines a LogCapture
// collects and the common notice queue of MyNoticeMgr. Each capture is created before the report
// it has to see, and it lives until the test ends. The managers are singletons, so the tests work
// on shared state rather than on fresh objects.
TEST_F(Debug, ErrorLogsOneLineAndQueuesTheErrorNotice) {
  MyNoticeMgr* notices = MySingleton<MyNoticeMgr>::GetInstance();
  // The queue belongs to a shared instance, so a notice left in it would break the count of
  // exactly one below.
  notices->ClearAllCommonNotice();
  LogCapture log;
  MySingleton<MyDebug>::GetInstance()->Error(eResultMissing, "AIRole::update can't find battle scene");
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0], "AIRole::update can't find battle scene\n");
  ASSERT_EQ(notices->CommonNoticeCount(), 1u);
  const NoticeData n = notices->GetNextCommonNotice();
  EXPECT_EQ(n.type_, 16);
  EXPECT_EQ(n.title_, "Error");
  EXPECT_EQ(n.description_, "Something went wrong (code 1021).");
}

TEST_F(Debug, LongReportsAreCutAt1021Characters) {
  LogCapture log;
  const std::string longText(5000, 'x');
  MyDebug* debug = MySingleton<MyDebug>::GetInstance();
  debug->Warn(eResultKeep, "%s", longText.c_str());
  ASSERT_EQ(log.Lines().size(), 1u);
  // The cut applies to the text alone: 5000 characters become 1021, and the newline follows as
  // character 1022.
  EXPECT_EQ(log.Lines()[0], std::string(1021, 'x') + "\n");
  const char* kept = debug->GetWord("%s", "first");
  debug->GetWord("%s", "second");
  EXPECT_STREQ(kept, "second\n");  // one shared buffer: the next report overwrites it
}

TEST_F(Debug, LogWritesWhenTheCategoryPassesTheMask) {
  LogCapture log;
  MyDebug* debug = MySingleton<MyDebug>::GetInstance();
  // -1 has every bit set, so the mask excludes no category bit.
  EXPECT_EQ(debug->GetLogMask(), -1);
  debug->Log(eLogBattle, "battle %d", 3);
  EXPECT_EQ(log.Lines().size(), 1u);
}

}  // namespace
