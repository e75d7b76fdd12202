// The settings a run starts with, seen from the outside: the game program run as a player runs
// it. A content folder copied elsewhere (nothing beside it) still has the check constants and
// talks to the reference server; an unusable constant or time limit is said once, at start-up.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/Command.h"
#include "support/ReferenceServer.h"
#include "support/TempDir.h"

namespace {

// The game binary with `arguments`, its settings cut off from the machine's own files.
CommandRun Game(const TempDir& dir, const std::string& environment, const std::string& arguments) {
  return RunCommand("XDG_CONFIG_HOME=" + dir.File("config") + " " + environment + " " +
                    std::string(VX_BIN_DIR) + "/vantorix --headless --data-dir " + dir.File("data/") + " " +
                    arguments + " 2>&1");
}

size_t Count(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

TEST(StartupSettings, ACopiedContentFolderKeepsTheCheckConstantsAndTalksToTheServer) {
  ReferenceServer server;
  ASSERT_TRUE(server.IsRunning()) << server.Log();
  TempDir dir;
  std::filesystem::create_directories(dir.File("elsewhere"));
  std::filesystem::copy(VX_TEST_CONTENT, dir.File("elsewhere/content"),
                        std::filesystem::copy_options::recursive);

  // The bot's match asks the server for an opponent first; the reply must pass its check.
  const CommandRun run = Game(dir, "",
                              "--content " + dir.File("elsewhere/content") + " --server " + server.Url() +
                                  " --bot 1 --bot-delay 0.2 --matches 1");
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(Count(run.output, "check-value settings"), 0u) << run.output;
  EXPECT_EQ(Count(run.output, "check fail"), 0u) << run.output;
  EXPECT_EQ(Count(run.output, "MyServiceMgr::GetEnemyFinish opponent"), 1u) << run.output;
  const rapidjson::Document asked = server.Requests(10262);
  ASSERT_TRUE(asked.IsObject() && asked.HasMember("requests") && asked["requests"].IsArray()) << server.Log();
  ASSERT_EQ(asked["requests"].Size(), 1u);
  EXPECT_TRUE(asked["requests"][0]["checkOk"].GetBool());
}

TEST(StartupSettings, AnUnusableCheckConstantIsOneLineAtStartUp) {
  TempDir dir;
  for (const char* environment :
       {"VX_CHECK_MODULUS=0", "VX_CHECK_MODULUS=abc", "VX_CHECK_ADDEND_FIRST=3000000000"}) {
    const CommandRun run = Game(dir, environment, "--frames 30");
    EXPECT_EQ(run.status, 0) << environment << "\n" << run.output;
    EXPECT_EQ(Count(run.output, "check-value settings missing or invalid"), 1u) << environment << "\n"
                                                                                << run.output;
    EXPECT_EQ(Count(run.output, "check"), 1u) << environment << "\n"
                                              << run.output;  // and nothing else about it
  }
  const CommandRun good = Game(dir, "", "--frames 30");
  EXPECT_EQ(Count(good.output, "check"), 0u) << good.output;
  EXPECT_EQ(Count(good.output, "httpTimeoutMs"), 0u) << good.output;
}

TEST(StartupSettings, AnUnusableTimeLimitIsOneLineAtStartUp) {
  TempDir dir;
  for (const char* environment :
       {"VX_HTTP_TIMEOUT_MS=50", "VX_HTTP_TIMEOUT_MS=abc", "VX_HTTP_TIMEOUT_MS=9999999"}) {
    const CommandRun run = Game(dir, environment, "--frames 30");
    EXPECT_EQ(run.status, 0) << environment << "\n" << run.output;
    EXPECT_EQ(Count(run.output, "unusable; using 15000"), 1u) << environment << "\n" << run.output;
    EXPECT_EQ(Count(run.output, "httpTimeoutMs"), 1u) << environment << "\n" << run.output;
  }
}

}  // namespace
