// The bot signs in from the top bar before it plays, as a player's finger would: the game program
// run headless against the reference server, its social stand-in answering the sign-in for the
// test user. What a signed-in player does then reaches the server's stored profile.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/Command.h"
#include "support/ReferenceServer.h"
#include "support/TempDir.h"

namespace {

constexpr const char* kTestUser = "100000000000001";

CommandRun Bot(const ReferenceServer& server, const TempDir& dir, const std::string& signIn) {
  return RunCommand("XDG_CONFIG_HOME=" + dir.File("config") + " VX_SOCIAL_GRAPH_URL=" + server.Url() +
                    "graph/ VX_SOCIAL_TEST_USER=" + kTestUser + " " + VX_BIN_DIR +
                    "/vantorix --headless --content " + VX_TEST_CONTENT + " --data-dir " + dir.File("data/") +
                    " --server " + server.Url() + " --bot 1 --bot-delay 0.2 --matches 1 --sign-in " + signIn +
                    " 2>&1");
}

std::vector<int> Sids(const ReferenceServer& server) {
  std::vector<int> sids;
  const rapidjson::Document log = server.Requests();
  if (!log.IsObject() || !log.HasMember("requests") || !log["requests"].IsArray()) return sids;
  for (const rapidjson::Value& r : log["requests"].GetArray())
    if (r.IsObject() && r.HasMember("sid") && r["sid"].IsInt()) sids.push_back(r["sid"].GetInt());
  return sids;
}

bool Has(const std::vector<int>& sids, int sid) {
  return std::find(sids.begin(), sids.end(), sid) != sids.end();
}

TEST(SignInBot, WithTheSocialNetworkItsMatchIsStoredOnTheLinkedProfile) {
  ReferenceServer server;
  ASSERT_TRUE(server.IsRunning()) << server.Log();
  TempDir dir;
  const CommandRun run = Bot(server, dir, "social");
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("MatchBot signed in"), std::string::npos) << run.output;
  const std::vector<int> sids = Sids(server);
  for (int sid : {10201, 10206, 10256, 10257}) EXPECT_TRUE(Has(sids, sid)) << sid;
  const rapidjson::Document stored = server.Profile(std::string("FBID=") + kTestUser);
  ASSERT_TRUE(stored.IsObject());
  ASSERT_TRUE(stored.HasMember("AllGames") && stored["AllGames"].IsInt());
  EXPECT_EQ(stored["AllGames"].GetInt(), 1);
  EXPECT_EQ(stored["Name"].GetString(), std::string("Vantorix Tester"));
}

TEST(SignInBot, AsAGuestItPlaysOnTheLocalProfile) {
  ReferenceServer server;
  ASSERT_TRUE(server.IsRunning()) << server.Log();
  TempDir dir;
  const CommandRun run = Bot(server, dir, "guest");
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("MatchBot signed in"), std::string::npos) << run.output;
  const std::vector<int> sids = Sids(server);
  EXPECT_TRUE(Has(sids, 10201));
  // A guest's log-in and reports stay on the device.
  for (int sid : {10206, 10256, 10257}) EXPECT_FALSE(Has(sids, sid)) << sid;
}

}  // namespace
