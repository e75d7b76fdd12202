// HttpExchange.
#include "support/HttpExchange.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <chrono>
#include <string>
#include <thread>
#include <utility>

// Drives HTTP work from a test by alternating scheduler updates with short sleeps, so transfers
// can progress while their completions run here. Exchange builds on PumpUntil: it sends one
// request and pumps until the completion has stored a response. WireCallBody makes a gzip body
// that such a request can carry. The condition is tested before the clock, so one that already
// holds returns true without any update.
bool PumpUntil(vx::Scheduler& scheduler, const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    scheduler.Update(0);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

std::optional<vx::HttpResponse> Exchange(vx::HttpClient& client, vx::Scheduler& scheduler,
                                         vx::HttpRequest request) {
  std::optional<vx::HttpResponse> got;
  request.completion = [&got](const vx::HttpResponse& response) { got = response; };
  client.Send(std::move(request));
  EXPECT_TRUE(PumpUntil(scheduler, [&] { return got.has_value(); }));
  return got;
}

std::vector<uint8_t> WireCallBody(int sid) {
  const std::string text =
      R"({"SID":)" + std::to_string(sid) + R"(,"UID":0,"PlayerID":0,"CheckValue":0,"Parameter":"{}"})";
  z_stream z{};
  // Window bits 15 + 16: a gzip header and trailer around the deflate stream.
  if (deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK) return {};
  // deflateBound is asked after deflateInit2 so that it counts the gzip wrapper too; a buffer of
  // that size lets one Z_FINISH call complete.
  std::vector<uint8_t> body(deflateBound(&z, static_cast<uLong>(text.size())));
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
  z.avail_in = static_cast<uInt>(text.size());
  z.next_out = body.data();
  z.avail_out = static_cast<uInt>(body.size());
  const bool done = deflate(&z, Z_FINISH) == Z_STREAM_END;
  // Trims the worst-case buffer to the bytes written, or to nothing if the stream did not end.
  body.resize(done ? z.total_out : 0);
  deflateEnd(&z);
  return body;
}
