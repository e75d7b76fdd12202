// WireFixture: the service manager with the records of the service tests, talking to a fresh
// reference server on 127.0.0.1 through the real HTTP client. Helpers wait for replies
// without ever waiting forever, and read what the server stored.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "Engine/net/HttpClient.h"
#include "Engine/platform/Settings.h"
#include "PreMgr/MyGlobalDataMgr.h"
#include "support/ReferenceServer.h"
#include "support/game/ServiceTestSupport.h"

namespace wiretest {

// The check constants the server reads too; loaded before the service manager is first built.
struct SharedSettings {
  SharedSettings() {
    vx::Settings::Get().LoadFile(std::string(VX_SOURCE_DIR) + "/config/default-settings.json",
                                 vx::Settings::Layer::kDefaults);
  }
};

// A condition that holds once no request has been in flight and nothing has waited for the game
// thread at three checks in a row.
inline std::function<bool()> Quiet() {
  return [quiet = 0]() mutable {
    const bool idle = vx::HttpClient::Get().PendingCount() == 0 &&
                      vx::Director::Get().GetScheduler().PendingGameThreadFunctions() == 0;
    quiet = idle ? quiet + 1 : 0;
    return quiet >= 3;
  };
}

class WireFixture : public SharedSettings, public servicetest::ServiceFixture {
 protected:
  static constexpr const char* kAccount = "acc-wire";
  static constexpr const char* kFacebookObject = "fbo-wire";
  static constexpr const char* kFacebookUser = "fb-wire";

  WireFixture() {
    ForgetEarlierRuns();
    service->SetRequestObserver(nullptr);  // the wire sends
    vx::HttpClient::Get().SetOptions(vx::HttpOptions{});
    UseServer(server);
    SetNetwork(true);
    EXPECT_TRUE(server.IsRunning()) << server.Log();
  }
  ~WireFixture() override {
    Settle();
    vx::Settings::Get().Set("serverUrl", "");
    vx::Settings::Get().Set("httpTimeoutMs", "15000");
  }

  // The service manager and the global store live for the whole process; a test starts from
  // what a fresh run would have (the profile is fresh already).
  void ForgetEarlierRuns() {
    service->EndGame(0, 0, 0, 0);  // empties the opponent list; offline, so nothing is sent
    Deliver();
    while (!service->GetWaitList().empty()) service->RemoveWaitUID(service->GetWaitList().front());
    service->createAccountMode_ = false;
    service->PublishVersionRequest();
    MyGlobalDataMgr* global = MySingleton<MyGlobalDataMgr>::GetInstance();
    global->ResetRankData();
    global->SetRankIndex(0);
    global->foundFacebookID_.clear();
    global->friendDataLoaded_ = false;
    TakeNotices();
  }

  void UseServer(const ReferenceServer& target) { vx::Settings::Get().Set("serverUrl", target.Url()); }

  // Runs the game thread until `done` holds; false after 30 s.
  bool PumpUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      Deliver();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
  }
  // Runs the game thread until no request is in flight and nothing waits to run.
  bool Settle() { return PumpUntil(Quiet()); }

  // A linked profile, here and on the server (with `members` for the server's copy).
  void LinkOnServer(const std::string& members = "") {
    ASSERT_TRUE(server.PutProfile(std::string(R"({"ObjID":")") + kAccount + R"(","FBObjID":")" +
                                  kFacebookObject + R"(","FBID":")" + kFacebookUser + "\"" +
                                  (members.empty() ? "" : "," + members) + "}"));
    role->SetAccountID(kAccount);
    role->SetFacebookID(kFacebookObject);
    role->SetFacebookToken(kFacebookUser);
    role->Refresh();
  }
  rapidjson::Document Stored() const { return server.Profile(std::string("FBObjID=") + kFacebookObject); }
  // The request numbers the server received for one service id, oldest first.
  std::vector<int> Uids(int sid) const {
    std::vector<int> uids;
    const rapidjson::Document log = server.Requests(sid);
    if (!log.IsObject() || !log.HasMember("requests")) return uids;
    for (const auto& entry : log["requests"].GetArray()) uids.push_back(entry["uid"].GetInt());
    return uids;
  }
  ReferenceServer server;
};

}  // namespace wiretest
