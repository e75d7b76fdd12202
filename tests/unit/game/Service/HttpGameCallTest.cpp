// A game call through the engine's HTTP client to the reference server: the server takes the
// envelope the game builds and its reply reads back verified.
#include <gtest/gtest.h>

#include <string>

#include "Engine/net/HttpClient.h"
#include "Engine/platform/Settings.h"
#include "Engine/scene/Scheduler.h"
#include "Service/ServiceEnvelope.h"
#include "support/HttpExchange.h"
#include "support/ReferenceServer.h"

namespace {

// Reads the check constants from the default settings through a local Settings object, so the
// process-wide settings are not touched. EXPECT is used because ASSERT cannot appear in a function
// that returns a value; a failure is recorded and the constants are returned anyway.
CheckConstants SharedConstants() {
  vx::Settings settings;
  settings.LoadFile(std::string(VX_SOURCE_DIR) + "/config/default-settings.json",
                    vx::Settings::Layer::kDefaults);
  CheckConstants constants;
  EXPECT_TRUE(CheckConstants::FromSettings(settings, constants));
  return constants;
}

class HttpClientTest : public ::testing::Test {
 protected:
  // A fatal failure in SetUp keeps the test body from running, so a server that did not start
  // shows its own log rather than a confusing connection error.
  void SetUp() override { ASSERT_TRUE(server_.IsRunning()) << server_.Log(); }

  ReferenceServer server_;
  vx::Scheduler scheduler_;
  // One envelope both builds the request and reads the reply, so both directions use the same
  // constants.
  ServiceEnvelope envelope_{SharedConstants()};
};

TEST_F(HttpClientTest, PostsAGameCallAndReturnsItsVerifiedReply) {
  vx::HttpClient client(scheduler_);
  const std::string parameter = R"({"FBObjID":"","MinLV":0,"MaxLV":3,"Num":2})";
  ASSERT_TRUE(envelope_.BuildRequest(10262, parameter.data(), parameter.size()));
  vx::HttpRequest request;
  request.method = vx::HttpRequest::Method::kPost;
  request.url = server_.Url();
  request.tag = "call 10262";
  // The body is copied by pointer and size into the request, which then owns its bytes while the
  // scheduler drives the exchange.
  request.body.assign(envelope_.GetBody(), envelope_.GetBody() + envelope_.GetBodySize());
  const auto response = Exchange(client, scheduler_, std::move(request));
  ASSERT_TRUE(response.has_value());
  ASSERT_TRUE(response->succeeded) << response->error;
  ServiceReply reply;
  // kOk is needed before the fields of `reply` mean anything; the sid below shows that the answer
  // belongs to call 10262.
  ASSERT_EQ(envelope_.ReadReply(response->body.data(), response->body.size(), reply), ReplyStatus::kOk);
  EXPECT_EQ(reply.sid, 10262);
  EXPECT_EQ(reply.uid, 1);
  EXPECT_EQ(reply.result, 1);
  // The server's own record completes the check: checkOk is its verdict on the request, while
  // ReadReply only judged the answer.
  const rapidjson::Document log = server_.Requests(10262);
  ASSERT_TRUE(log.IsObject());
  ASSERT_EQ(log["requests"].Size(), 1u);
  EXPECT_TRUE(log["requests"][0]["checkOk"].GetBool());
}

}  // namespace
