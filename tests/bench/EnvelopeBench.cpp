// Wire costs per call: building and compressing a typical request body (an end-of-match
// report), and verifying a typical reply body (a log-in profile) and parsing its parameter.
#include <benchmark/benchmark.h>

#include <rapidjson/document.h>

#include <string>
#include <vector>

#include "Service/GzipCodec.h"
#include "Service/ServiceEnvelope.h"

namespace {

// Times the two directions of the service envelope on fixed texts. The request side builds the
// same body in every pass; the reply side composes and compresses one reply before the loop, then
// reads it and parses its parameter in each pass. Both envelopes take these constants, and the
// reply's check value is computed from them too, so ReadReply can accept it.
constexpr CheckConstants kConstants{7919, 104729, 1000003};

const std::string kEndGame =
    R"({"ObjID":"acc-5f3a9c21","FBObjID":"fbo-77e1d0","LV":12,"AddExp":57,"AddMoney":150,)"
    R"("AddWinGames":1,"AddWinQAs":8,"BuffScore":15})";

// The profile reply object of log-in, escaped as it travels inside the envelope.
const std::string kProfileParameter =
    R"({\"Name\":\"Player One\",\"OwnRoles\":\"0110100000\",\"RoleID\":2,\"Skill\":\"1213111\",)"
    R"(\"EXP\":3400,\"Money\":125000,\"Diamond\":42,\"AllGames\":180,\"WinGames\":77,\"AllQAs\":2700,)"
    R"(\"WinQAs\":1900,\"WinMoney\":98000,\"Friends\":6,)"
    R"(\"Extra\":\"{\\\"a\\\":true,\\\"m\\\":{\\\"M01\\\":3,\\\"M02\\\":12}}\"})";

void BM_BuildRequest(benchmark::State& state) {
  ServiceEnvelope envelope(kConstants);
  for (auto _ : state) {
    benchmark::DoNotOptimize(envelope.BuildRequest(10257, kEndGame.data(), kEndGame.size()));
    benchmark::DoNotOptimize(envelope.GetBody());
  }
  state.counters["body_bytes"] = static_cast<double>(envelope.GetBodySize());
}
BENCHMARK(BM_BuildRequest);

void BM_ReadReply(benchmark::State& state) {
  ServiceEnvelope envelope(kConstants);
  // The arguments 7 and 10206 repeat the UID and SID written in the text; change them together or
  // the reply no longer matches its check value.
  const std::string text = R"({"SID":10206,"UID":7,"Result":1,"PlayerID":0,"CheckValue":)" +
                           std::to_string(ServiceEnvelope::CheckValue(7, 10206, kConstants)) +
                           R"(,"Parameter":")" + kProfileParameter + R"(","Time":1766458800})";
  // The buffer has the full work size, but only the first size bytes hold the compressed reply, so
  // ReadReply gets size and not body.size().
  std::vector<unsigned char> body(ServiceEnvelope::kWorkBufferSize);
  size_t size = 0;
  GzipCodec codec;
  if (!codec.Compress(text.data(), text.size(), body.data(), body.size(), size)) {
    state.SkipWithError("fixture does not compress");
    return;
  }
  for (auto _ : state) {
    ServiceReply reply;
    if (envelope.ReadReply(body.data(), size, reply) != ReplyStatus::kOk) {
      state.SkipWithError("fixture reply refused");
      return;
    }
    rapidjson::Document profile;
    // The parameter is itself JSON carried as an escaped string, so it needs a second parse of its
    // own.
    profile.Parse(reply.parameter.c_str());
    benchmark::DoNotOptimize(profile.IsObject());
  }
}
BENCHMARK(BM_ReadReply);

}  // namespace
