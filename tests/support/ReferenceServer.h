// ReferenceServer: the python reference game server as a child process for tests. It listens
// on 127.0.0.1 at a free port with its data in a fresh temporary directory, and is stopped
// (and the directory removed) when the object goes. The control helpers arm faults and read
// what the server stored, through the engine's own HTTP backend.
#pragma once

#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <sys/types.h>

#include <string>
#include <vector>

#include "support/TempDir.h"

class ReferenceServer {
 public:
  struct Options {
    bool tls = false;
    std::string settingsFile;  // empty: the server reads config/default-settings.json only
    std::vector<std::string> extraArgs;
  };
  struct Answer {
    long code = 0;  // 0: no answer at all
    std::string body;
  };

  ReferenceServer() : ReferenceServer(Options{}) {}
  explicit ReferenceServer(const Options& options);
  ~ReferenceServer();
  ReferenceServer(const ReferenceServer&) = delete;
  ReferenceServer& operator=(const ReferenceServer&) = delete;

  // False when the server did not print its address; Log() then says why.
  bool IsRunning() const { return !url_.empty(); }
  // The game-server endpoint, ending in '/'.
  const std::string& Url() const { return url_; }
  const std::string& DataDir() const { return dataDir_; }
  // The certificate authority to trust for a TLS server.
  std::string CaFile() const { return dataDir_ + "ca.pem"; }
  // What the server wrote to standard error so far.
  std::string Log() const;

  // A control request; `body` is JSON (POST when not empty).
  Answer Control(const std::string& path, const std::string& body = "") const;
  // Arms one rule or a list of rules, e.g. {"sid": 10262, "fault": "drop"}.
  bool ArmFault(const std::string& rules) const;
  bool ClearFaults() const;
  // Forgets every account but the bots, the faults and the request log.
  bool Reset() const;
  // The stored profile named by a query such as "FBObjID=..."; not an object when none.
  rapidjson::Document Profile(const std::string& query) const;
  // Creates or updates a stored profile (members of the wire plus "ObjID"/"FBObjID"/"FBID").
  bool PutProfile(const std::string& members) const;
  // {"requests": [...]}: the game calls received, oldest first (all, or one service id's).
  rapidjson::Document Requests(int sid = 0) const;

  // Stops the server now (SIGTERM, then SIGKILL if it lingers). Idempotent.
  void Stop();

 private:
  TempDir temp_;
  std::string dataDir_;
  std::string logFile_;
  std::string url_;
  pid_t pid_ = -1;
};

// One reference server for all the cases of a test suite, reset before each case.
class ReferenceServerSuite : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { server_ = new ReferenceServer(); }
  static void TearDownTestSuite() {
    delete server_;
    server_ = nullptr;
  }
  void SetUp() override {
    ASSERT_TRUE(server_->IsRunning()) << server_->Log();
    ASSERT_TRUE(server_->Reset());
  }

  static inline ReferenceServer* server_ = nullptr;
};
