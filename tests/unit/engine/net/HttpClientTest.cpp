// The HTTP client against the reference server: completions on the game thread, failures for
// every kind of broken transfer, TLS trust, owners that go away, and shutdown mid-transfer.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "Engine/net/HttpClient.h"
#include "Engine/scene/Scheduler.h"
#include "support/HttpExchange.h"
#include "support/LogCapture.h"
#include "support/ReferenceServer.h"

namespace {

using Clock = std::chrono::steady_clock;

// A game call the server routes by its SID (and applies the faults armed for it to).
vx::HttpRequest GameCall(const std::string& url, int sid) {
  vx::HttpRequest request;
  request.method = vx::HttpRequest::Method::kPost;
  request.url = url;
  // The tag comes back in the response, which lets the lane test tell its calls apart.
  request.tag = "call " + std::to_string(sid);
  request.body = WireCallBody(sid);
  // EXPECT, since the ASSERT macros return without a value and do not compile in a function that
  // returns one.
  EXPECT_FALSE(request.body.empty());
  return request;
}

// GoogleTest builds a new fixture object for each test, so every test starts with its own
// scheduler and an empty queue, while server_ comes from the base suite.
class HttpClientTest : public ReferenceServerSuite {
 protected:
  // Sends and waits for the completion; the response it was given.
  std::optional<vx::HttpResponse> Exchange(vx::HttpClient& client, vx::HttpRequest request) {
    // The leading :: is needed: inside the class the plain name finds this member and hides the
    // free function.
    return ::Exchange(client, scheduler_, std::move(request));
  }

  // Clients keep using the scheduler they are given. They are locals of the test bodies, so they
  // are gone before this member is destroyed.
  vx::Scheduler scheduler_;
};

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
  // Waits until the transfer has ended and its completion is queued. The deadline turns a hang
  // into a failed check further down.
  while ((client.PendingCount() > 0 || scheduler_.PendingGameThreadFunctions() == 0) &&
         Clock::now() < deadline) {
    // Only sleeps: an Update here would run the completion and defeat the check that nothing is
    // handed over before the queue runs.
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  EXPECT_FALSE(got.has_value());  // finished on the worker, not yet handed over
  scheduler_.Update(0);
  ASSERT_TRUE(got.has_value());
  EXPECT_EQ(ranOn, std::this_thread::get_id());
  EXPECT_TRUE(got->succeeded);
  EXPECT_EQ(got->responseCode, 200);
  EXPECT_EQ(got->tag, "health");
  EXPECT_NE(std::string(got->body.begin(), got->body.end()).find("\"ok\""), std::string::npos);
}

TEST_F(HttpClientTest, BrokenTransfersAreFailuresWithTheirStatus) {
  struct Case {
    const char* fault;
    long code;
  };
  // A server that answers with an error still yields its status; a dropped connection has none, so
  // the code is 0.
  const Case cases[] = {{"http500", 500}, {"drop", 0}};
  vx::HttpClient client(scheduler_);
  for (const Case& c : cases) {
    // Gives {"sid":"*","fault":"http500"} for the first case. The rule is armed anew for each case
    // because one call uses it up, as the successful call after the loop shows.
    ASSERT_TRUE(server_->ArmFault(std::string(R"({"sid":"*","fault":")") + c.fault + "\"}"));
    // Starts after the fault is armed and ends with the iteration, so the line count covers this
    // exchange alone.
    LogCapture log;
    const auto response = Exchange(client, GameCall(server_->Url(), 10255));
    ASSERT_TRUE(response.has_value());
    EXPECT_FALSE(response->succeeded) << c.fault;
    EXPECT_EQ(response->responseCode, c.code) << c.fault;
    EXPECT_FALSE(response->error.empty()) << c.fault;
    // One line with the address and the transport's reason.
    ASSERT_EQ(log.Lines().size(), 1u) << c.fault;
    EXPECT_EQ(log.Lines()[0], "HttpClient POST " + server_->Url() + " failed: " + response->error) << c.fault;
  }
  LogCapture log;
  ASSERT_TRUE(Exchange(client, GameCall(server_->Url(), 10255))->succeeded);
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(HttpClientTest, ASilentServerBecomesAFailureAtTheTotalLimit) {
  vx::HttpClient client(scheduler_);
  vx::HttpOptions options = client.GetOptions();
  // Pins the default limits before the test shortens one of them.
  EXPECT_EQ(options.connectTimeoutMs, 5000);
  EXPECT_EQ(options.totalTimeoutMs, 15000);
  options.totalTimeoutMs = 500;
  client.SetOptions(options);
  // The server would answer after 20 seconds, far beyond the 500 ms limit, so the client has to
  // end the call itself and no status ever arrives.
  ASSERT_TRUE(server_->ArmFault(R"({"sid":"*","fault":"delay","seconds":20})"));
  const auto response = Exchange(client, GameCall(server_->Url(), 10255));
  ASSERT_TRUE(response.has_value());
  EXPECT_FALSE(response->succeeded);
  EXPECT_EQ(response->responseCode, 0);
}

TEST_F(HttpClientTest, AStoppedServerIsAFailureLoggedWithoutTheAddressSecrets) {
  // A server of its own, because stopping the shared one would break the other tests. Its address
  // stays well formed, but nothing answers there any more.
  ReferenceServer gone;
  ASSERT_TRUE(gone.IsRunning()) << gone.Log();
  const std::string url = gone.Url();
  gone.Stop();
  vx::HttpClient client(scheduler_);
  // Credentials, query and fragment may hold secrets: the log shows the address without them.
  std::string secretUrl = url;
  // Three characters past the start of :// is where the host begins, which is the place for the
  // credentials.
  secretUrl.insert(secretUrl.find("://") + 3, "player:pa55word@");
  secretUrl += "game?token=s3cret#part";
  vx::HttpRequest request;
  request.url = secretUrl;
  LogCapture log;
  const auto response = Exchange(client, request);
  ASSERT_TRUE(response.has_value());
  EXPECT_FALSE(response->succeeded);
  EXPECT_EQ(response->responseCode, 0);
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0], "HttpClient GET " + url + "game failed: " + response->error);
  // The comparison above takes response->error as it is and would accept a secret inside it; this
  // loop searches the whole line, reason included.
  for (const char* secret : {"player", "pa55word", "token", "s3cret", "part"})
    EXPECT_EQ(log.Lines()[0].find(secret), std::string::npos) << secret;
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
  // The owner must still be alive when the completion is queued, so that the drop is decided when
  // the queue runs and not when the transfer ends.
  ASSERT_TRUE(PumpUntil(
      scheduler_, [&] { return client.PendingCount() == 0 && scheduler_.PendingGameThreadFunctions() > 0; }));
  owner.reset();
  scheduler_.Update(0);
  EXPECT_FALSE(called);
  EXPECT_EQ(scheduler_.PendingGameThreadFunctions(), 0u);
}

TEST_F(HttpClientTest, ASlowCallHoldsUpOnlyTheCallsOfItsLane) {
  struct Case {
    const char* firstLane;
    const char* secondLane;
    std::vector<std::string> order;
  };
  // The delayed call 10262 is sent first, in firstLane. It finishes last unless both calls share a
  // named lane; two empty lanes do not hold each other up, so an empty name is not a lane of its
  // own.
  const Case cases[] = {
      {"", "", {"call 10255", "call 10262"}},
      {"reports", "", {"call 10255", "call 10262"}},
      {"reports", "reports", {"call 10262", "call 10255"}},
  };
  vx::HttpClient client(scheduler_);
  for (const Case& c : cases) {
    // Bound to one SID, so the other call is answered without delay whichever lane it takes.
    ASSERT_TRUE(server_->ArmFault(R"({"sid":10262,"fault":"delay","seconds":1})"));
    std::vector<std::string> order;
    for (const auto& [sid, lane] : {std::pair{10262, c.firstLane}, std::pair{10255, c.secondLane}}) {
      vx::HttpRequest request = GameCall(server_->Url(), sid);
      request.lane = lane;
      request.completion = [&order](const vx::HttpResponse& response) { order.push_back(response.tag); };
      client.Send(std::move(request));
    }
    // Both completions write to order by reference, so both have to run before it goes out of
    // scope; the client lives on into the next case.
    ASSERT_TRUE(PumpUntil(scheduler_, [&] { return order.size() == 2; }));
    EXPECT_EQ(order, c.order) << c.firstLane << "/" << c.secondLane;
  }
}

TEST_F(HttpClientTest, ShutdownAbortsTransfersInProgressWithoutACompletion) {
  // Held by pointer so that the test can destroy the client while its transfers are still open.
  auto client = std::make_unique<vx::HttpClient>(scheduler_);
  vx::HttpOptions options;
  options.totalTimeoutMs = 600000;  // only the abort can end these transfers before the test times out
  client->SetOptions(options);
  // A count of 2 lets one rule hold both requests; the delay of 300 seconds keeps them open until
  // the client goes.
  ASSERT_TRUE(server_->ArmFault(R"({"sid":"*","fault":"delay","seconds":300,"count":2})"));
  bool called = false;
  for (int i = 0; i < 2; ++i) {
    vx::HttpRequest hanging = GameCall(server_->Url(), 10255);
    hanging.completion = [&called](const vx::HttpResponse&) { called = true; };
    client->Send(std::move(hanging));
  }
  // The rule is used up once the server holds both requests.
  ASSERT_TRUE(PumpUntil(scheduler_,
                        [&] { return server_->Control("faults").body.find("delay") == std::string::npos; }));
  client.reset();
  // Runs whatever the shutdown might have queued, so a late completion would show up in called.
  scheduler_.Update(0);
  EXPECT_FALSE(called);
  EXPECT_EQ(scheduler_.PendingGameThreadFunctions(), 0u);
}

TEST(HttpClientTls, PeersAreVerifiedAndATrustedCaFileIsAccepted) {
  ReferenceServer::Options tls;
  tls.tls = true;
  ReferenceServer server(tls);
  ASSERT_TRUE(server.IsRunning()) << server.Log();
  // rfind with position 0 is a starts-with test: over plain HTTP the certificate cases would prove
  // nothing.
  ASSERT_EQ(server.Url().rfind("https://", 0), 0u);
  vx::Scheduler scheduler;
  vx::HttpClient client(scheduler);
  struct Case {
    std::string caFile;
    bool succeeds;
  };
  // Without a CA file the server's certificate is refused; with the server's own CA file the same
  // request succeeds. One client serves both cases, so new options must also reach requests sent
  // later by an existing client.
  const Case cases[] = {{"", false}, {server.CaFile(), true}};
  for (const Case& c : cases) {
    vx::HttpOptions options;
    options.caFile = c.caFile;
    client.SetOptions(options);
    vx::HttpRequest request;
    request.url = server.Url() + "_control/health";
    std::optional<vx::HttpResponse> got;
    // A refused certificate also ends in a completion, so waiting for got works for both cases.
    request.completion = [&got](const vx::HttpResponse& response) { got = response; };
    client.Send(std::move(request));
    ASSERT_TRUE(PumpUntil(scheduler, [&] { return got.has_value(); }));
    EXPECT_EQ(got->succeeded, c.succeeds) << c.caFile << ": " << got->error;
  }
}

}  // namespace
