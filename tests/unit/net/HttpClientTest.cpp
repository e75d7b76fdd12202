// The HTTP client against the reference server: completions on the game thread, failures for
// every kind of broken transfer, TLS trust, owners that go away, and shutdown mid-transfer.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "Engine/net/HttpClient.h"
#include "Engine/platform/Settings.h"
#include "Engine/scene/Scheduler.h"
#include "Service/ServiceEnvelope.h"
#include "support/ReferenceServer.h"

namespace {

using Clock = std::chrono::steady_clock;

// Runs the game thread's queue until `done` holds; false after a minute without it.
bool PumpUntil(vx::Scheduler& scheduler, const std::function<bool()>& done) {
  // A steady clock keeps the limit right when the system time is changed. The condition is tested
  // before the first update, so one that already holds returns without running the queue.
  const auto deadline = Clock::now() + std::chrono::seconds(60);
  while (!done()) {
    if (Clock::now() > deadline) return false;
    // Completions are delivered inside this call, on the calling thread. The short sleep after it
    // leaves the worker time to progress instead of spinning.
    scheduler.Update(0);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

// Takes the check constants from the repository's default settings instead of repeating them here,
// so the envelopes carry check values the reference server accepts. A failure is recorded with
// EXPECT because ASSERT cannot be used in a function that returns a value.
CheckConstants SharedConstants() {
  vx::Settings settings;
  settings.LoadFile(std::string(VX_SOURCE_DIR) + "/config/default-settings.json",
                    vx::Settings::Layer::kDefaults);
  CheckConstants constants;
  EXPECT_TRUE(CheckConstants::FromSettings(settings, constants));
  return constants;
}

// Wraps the parameter in an envelope and makes a POST of it. The encoded body is copied into the
// request, so the same envelope can build another call while this one is in flight. The tag, such
// as "call 10255", comes back in the response and tells the calls apart.
vx::HttpRequest GameCall(const std::string& url, ServiceEnvelope& envelope, int sid,
                         const std::string& parameter) {
  EXPECT_TRUE(envelope.BuildRequest(sid, parameter.data(), parameter.size()));
  vx::HttpRequest request;
  request.method = vx::HttpRequest::Method::kPost;
  request.url = url;
  request.tag = "call " + std::to_string(sid);
  request.body.assign(envelope.GetBody(), envelope.GetBody() + envelope.GetBodySize());
  return request;
}

// One server process is shared by the suite and reset before each test, while the scheduler and
// the envelope are new for each test. Clients are locals of the test bodies, so they are destroyed
// before the scheduler they refer to.
class HttpClientTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { server_ = new ReferenceServer(); }
  static void TearDownTestSuite() {
    delete server_;
    server_ = nullptr;
  }
  void SetUp() override {
    // A fatal failure in SetUp keeps the test body from running, so no test goes on without a
    // server.
    ASSERT_TRUE(server_->IsRunning()) << server_->Log();
    ASSERT_TRUE(server_->Reset());
  }

  // Sends and waits for the completion; the response it was given.
  std::optional<vx::HttpResponse> Exchange(vx::HttpClient& client, vx::HttpRequest request) {
    std::optional<vx::HttpResponse> got;
    // The response is copied, so it can be used after the completion returns. If the wait runs out
    // the result stays empty, which is why callers assert that it has a value.
    request.completion = [&got](const vx::HttpResponse& response) { got = response; };
    client.Send(std::move(request));
    EXPECT_TRUE(PumpUntil(scheduler_, [&] { return got.has_value(); }));
    return got;
  }

  static ReferenceServer* server_;
  vx::Scheduler scheduler_;
  ServiceEnvelope envelope_{SharedConstants()};
};

ReferenceServer* HttpClientTest::server_ = nullptr;

TEST_F(HttpClientTest, CompletesOnTheGameThreadOnlyWhenTheQueueRuns) {
  vx::HttpClient client(scheduler_);
  vx::HttpRequest request;
  request.url = server_->Url() + "_control/health";
  request.tag = "health";
  std::optional<vx::HttpResponse> got;
  std::thread::id ranOn;
  request.completion = [&](const vx::HttpResponse& response) {
    got = response;
    ranOn = std::this_thread::get_id();
  };
  client.Send(std::move(request));
  const auto deadline = Clock::now() + std::chrono::seconds(30);
  // Update is deliberately not called here. The loop ends once no call is pending and a function
  // is queued, which means the completion is ready but has not run.
  while ((client.PendingCount() > 0 || scheduler_.PendingGameThreadFunctions() == 0) &&
         Clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  EXPECT_FALSE(got.has_value());  // finished on the worker, not yet handed over
  scheduler_.Update(0);
  ASSERT_TRUE(got.has_value());
  // The transfer ran elsewhere, but the completion must run on the thread that called Update.
  EXPECT_EQ(ranOn, std::this_thread::get_id());
  EXPECT_TRUE(got->succeeded);
  EXPECT_EQ(got->responseCode, 200);
  EXPECT_EQ(got->tag, "health");
  EXPECT_NE(std::string(got->body.begin(), got->body.end()).find("\"ok\""), std::string::npos);
}

TEST_F(HttpClientTest, PostsAGameCallAndReturnsItsVerifiedReply) {
  vx::HttpClient client(scheduler_);
  const auto response = Exchange(
      client, GameCall(server_->Url(), envelope_, 10262, R"({"FBObjID":"","MinLV":0,"MaxLV":3,"Num":2})"));
  ASSERT_TRUE(response.has_value());
  ASSERT_TRUE(response->succeeded) << response->error;
  ServiceReply reply;
  ASSERT_EQ(envelope_.ReadReply(response->body.data(), response->body.size(), reply), ReplyStatus::kOk);
  EXPECT_EQ(reply.sid, 10262);
  EXPECT_EQ(reply.uid, 1);
  EXPECT_EQ(reply.result, 1);
  const rapidjson::Document log = server_->Requests(10262);
  ASSERT_TRUE(log.IsObject());
  // Exactly one logged request also shows that the call was not sent twice.
  ASSERT_EQ(log["requests"].Size(), 1u);
  EXPECT_TRUE(log["requests"][0]["checkOk"].GetBool());
}

TEST_F(HttpClientTest, BrokenTransfersAreFailuresWithTheirStatus) {
  struct Case {
    const char* fault;
    long code;
  };
  // "http500" is a complete answer whose status counts as a failure, so 500 is kept. "drop" ends
  // the connection before any status arrives, so the code stays 0.
  const Case cases[] = {{"http500", 500}, {"drop", 0}};
  // One client serves both cases, so a failed transfer must leave it usable for the next.
  vx::HttpClient client(scheduler_);
  for (const Case& c : cases) {
    // The pieces join to {"sid":"*","fault":"drop"} for the second case; the star lets the fault
    // hit a call of any number.
    ASSERT_TRUE(server_->ArmFault(std::string(R"({"sid":"*","fault":")") + c.fault + "\"}"));
    const auto response = Exchange(client, GameCall(server_->Url(), envelope_, 10255, "{}"));
    ASSERT_TRUE(response.has_value());
    EXPECT_FALSE(response->succeeded) << c.fault;
    EXPECT_EQ(response->responseCode, c.code) << c.fault;
    EXPECT_FALSE(response->error.empty()) << c.fault;
  }
}

TEST_F(HttpClientTest, ASilentServerBecomesAFailureAtTheTotalLimit) {
  vx::HttpClient client(scheduler_);
  vx::HttpOptions options = client.GetOptions();
  EXPECT_EQ(options.connectTimeoutMs, 5000);
  EXPECT_EQ(options.totalTimeoutMs, 15000);
  // The server stays silent for 20 seconds, longer than the default total limit as well. Lowering
  // the limit to 500 ms only shortens the test; the connection itself succeeds, so the connect
  // limit is not what ends it.
  options.totalTimeoutMs = 500;
  client.SetOptions(options);
  ASSERT_TRUE(server_->ArmFault(R"({"sid":"*","fault":"delay","seconds":20})"));
  const auto response = Exchange(client, GameCall(server_->Url(), envelope_, 10255, "{}"));
  ASSERT_TRUE(response.has_value());
  EXPECT_FALSE(response->succeeded);
  EXPECT_EQ(response->responseCode, 0);
}

TEST_F(HttpClientTest, AStoppedServerIsAFailure) {
  // A server of its own, because stopping the shared one would break the tests that follow.
  ReferenceServer gone;
  ASSERT_TRUE(gone.IsRunning()) << gone.Log();
  // The address is taken while the server still runs, then used after it has stopped.
  const std::string url = gone.Url();
  gone.Stop();
  vx::HttpClient client(scheduler_);
  const auto response = Exchange(client, GameCall(url, envelope_, 10206, "{}"));
  ASSERT_TRUE(response.has_value());
  EXPECT_FALSE(response->succeeded);
  EXPECT_EQ(response->responseCode, 0);
}

TEST_F(HttpClientTest, ACompletionWhoseOwnerIsGoneIsDropped) {
  vx::HttpClient client(scheduler_);
  auto owner = std::make_shared<int>(0);
  bool called = false;
  vx::HttpRequest request;
  request.url = server_->Url() + "_control/health";
  request.completion = [&called](const vx::HttpResponse&) { called = true; };
  request.SetOwner(owner);
  client.Send(std::move(request));
  ASSERT_TRUE(PumpUntil(
      scheduler_, [&] { return client.PendingCount() == 0 && scheduler_.PendingGameThreadFunctions() > 0; }));
  // This is the only strong reference the test holds, and it goes after the transfer has finished
  // but before its completion is delivered. The owner therefore has to be looked up at delivery,
  // not just when sending.
  owner.reset();
  scheduler_.Update(0);
  EXPECT_FALSE(called);
  // The dropped completion is still taken off the queue.
  EXPECT_EQ(scheduler_.PendingGameThreadFunctions(), 0u);
}

TEST_F(HttpClientTest, ASlowCallHoldsUpOnlyTheCallsOfItsLane) {
  struct Case {
    const char* firstLane;
    const char* secondLane;
    std::vector<std::string> order;
  };
  // The first call, 10262, is held for a second and the second, 10255, is not. So 10255 finishes
  // first unless it has to wait its turn, which happens only when both name the same lane. Two
  // calls with an empty lane do not wait for each other.
  const Case cases[] = {
      {"", "", {"call 10255", "call 10262"}},
      {"reports", "", {"call 10255", "call 10262"}},
      {"reports", "reports", {"call 10262", "call 10255"}},
  };
  vx::HttpClient client(scheduler_);
  for (const Case& c : cases) {
    // Armed again in each round so that the slow call is slow every time.
    ASSERT_TRUE(server_->ArmFault(R"({"sid":10262,"fault":"delay","seconds":1})"));
    std::vector<std::string> order;
    for (const auto& [sid, lane] : {std::pair{10262, c.firstLane}, std::pair{10255, c.secondLane}}) {
      vx::HttpRequest request = GameCall(server_->Url(), envelope_, sid, "{}");
      request.lane = lane;
      request.completion = [&order](const vx::HttpResponse& response) { order.push_back(response.tag); };
      client.Send(std::move(request));
    }
    ASSERT_TRUE(PumpUntil(scheduler_, [&] { return order.size() == 2; }));
    EXPECT_EQ(order, c.order) << c.firstLane << "/" << c.secondLane;
  }
}

TEST_F(HttpClientTest, ShutdownAbortsTransfersInProgressWithoutACompletion) {
  auto client = std::make_unique<vx::HttpClient>(scheduler_);
  vx::HttpOptions options;
  options.totalTimeoutMs = 600000;  // only the abort can end these transfers before the test times out
  client->SetOptions(options);
  // A count of 2 makes the rule cover both calls, and 300 seconds of silence keeps them open long
  // after the test should be done.
  ASSERT_TRUE(server_->ArmFault(R"({"sid":"*","fault":"delay","seconds":300,"count":2})"));
  bool called = false;
  for (int i = 0; i < 2; ++i) {
    vx::HttpRequest hanging = GameCall(server_->Url(), envelope_, 10255, "{}");
    hanging.completion = [&called](const vx::HttpResponse&) { called = true; };
    client->Send(std::move(hanging));
  }
  // The rule is used up once the server holds both requests.
  ASSERT_TRUE(PumpUntil(scheduler_,
                        [&] { return server_->Control("faults").body.find("delay") == std::string::npos; }));
  client.reset();
  // Runs whatever the destroyed client may have left in the queue, so a late completion would show
  // up here.
  scheduler_.Update(0);
  EXPECT_FALSE(called);
  EXPECT_EQ(scheduler_.PendingGameThreadFunctions(), 0u);
}

TEST(HttpClientTls, PeersAreVerifiedAndATrustedCaFileIsAccepted) {
  ReferenceServer::Options tls;
  tls.tls = true;
  ReferenceServer server(tls);
  ASSERT_TRUE(server.IsRunning()) << server.Log();
  // Searching backwards from position 0 can match only at the start, so this tests the prefix.
  ASSERT_EQ(server.Url().rfind("https://", 0), 0u);
  vx::Scheduler scheduler;
  vx::HttpClient client(scheduler);
  struct Case {
    std::string caFile;
    bool succeeds;
  };
  // With no CA file given, nothing vouches for the test server's certificate and the transfer
  // fails. With the server's own CA file the same request succeeds.
  const Case cases[] = {{"", false}, {server.CaFile(), true}};
  for (const Case& c : cases) {
    vx::HttpOptions options;
    options.caFile = c.caFile;
    // The client is kept between the cases, so new options must take effect on the next request.
    client.SetOptions(options);
    vx::HttpRequest request;
    request.url = server.Url() + "_control/health";
    std::optional<vx::HttpResponse> got;
    request.completion = [&got](const vx::HttpResponse& response) { got = response; };
    client.Send(std::move(request));
    ASSERT_TRUE(PumpUntil(scheduler, [&] { return got.has_value(); }));
    EXPECT_EQ(got->succeeded, c.succeeds) << c.caFile << ": " << got->error;
  }
}

}  // namespace
