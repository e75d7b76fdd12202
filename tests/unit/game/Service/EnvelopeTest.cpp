// The wire format: check values, request bodies and the verification of reply bodies.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Service/ServiceEnvelope.h"

namespace {

// Shared by the envelopes and the expected values, so both sides compute with the same numbers.
// The third one is the divisor.
constexpr CheckConstants kConstants{7919, 104729, 1000003};

// Compressed independently of the code under test, at a level the game never uses.
std::vector<unsigned char> GzipText(const std::string& text, int level = 9) {
  z_stream stream{};
  // Window bits 31 are 15 for the largest window plus 16 for a gzip header and trailer in place of
  // the zlib ones.
  EXPECT_EQ(deflateInit2(&stream, level, Z_DEFLATED, 31, 8, Z_DEFAULT_STRATEGY), Z_OK);
  std::vector<unsigned char> out(deflateBound(&stream, text.size()) + 32);
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
  stream.avail_in = static_cast<uInt>(text.size());
  stream.next_out = out.data();
  stream.avail_out = static_cast<uInt>(out.size());
  // Z_FINISH in a single call reaches Z_STREAM_END only if the whole output fits, which is why the
  // buffer is sized from deflateBound.
  EXPECT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
  out.resize(stream.total_out);
  deflateEnd(&stream);
  return out;
}

// Unpacks with zlib directly, so a request is not judged by the envelope's own reading code. The
// text must fit in 1 MiB or the stream end is not reached.
std::string GunzipText(const unsigned char* data, size_t size) {
  std::vector<unsigned char> out(1 << 20);
  z_stream stream{};
  EXPECT_EQ(inflateInit2(&stream, 31), Z_OK);
  stream.next_in = const_cast<Bytef*>(data);
  stream.avail_in = static_cast<uInt>(size);
  stream.next_out = out.data();
  stream.avail_out = static_cast<uInt>(out.size());
  EXPECT_EQ(inflate(&stream, Z_FINISH), Z_STREAM_END);
  inflateEnd(&stream);
  // The explicit length keeps zero bytes, which would otherwise cut the string short.
  return std::string(reinterpret_cast<char*>(out.data()), stream.total_out);
}

// The check value is passed in, not computed, so a test can supply a wrong one. The tail replaces
// the last members, which lets a case drop Parameter or Time or give them another type.
std::string Reply(int sid, int uid, int check,
                  const std::string& tail = R"("Parameter":"","Time":1700000000)") {
  return "{\"SID\":" + std::to_string(sid) + ",\"UID\":" + std::to_string(uid) +
         ",\"Result\":1,\"PlayerID\":0,\"CheckValue\":" + std::to_string(check) + "," + tail + "}";
}

// Values taken from the reference server's own implementation of the check value.
TEST(CheckValue, AgreesWithTheServerIncludingWrapAndNegativeRemainders) {
  struct Case {
    CheckConstants constants;
    int32_t a, b, expected;
  };
  // A negative factor and the largest 32-bit one force the products to wrap, and the small divisor
  // keeps the results within 96 either way. A remainder takes the sign of the dividend, hence -60.
  const CheckConstants odd{-1, 2147483647, 97};
  const Case cases[] = {
      {kConstants, 10256, 1, 260086}, {kConstants, 1, 10256, 125673}, {kConstants, 10201, 7, 657259},
      {kConstants, 7, 10201, 491508}, {kConstants, 0, 0, 0},          {kConstants, 10501, 2147483647, -82458},
      {kConstants, -5, 3, -4226},     {odd, 10262, 40000, 80},        {odd, 3, 3, -60},
  };
  for (const Case& c : cases) {
    // Argument order matters: 10256, 1 gives 260086 but 1, 10256 gives 125673. Requests put the
    // SID first, replies the UID.
    EXPECT_EQ(ServiceEnvelope::CheckValue(c.a, c.b, c.constants), c.expected) << c.a << ", " << c.b;
  }
  EXPECT_EQ(ServiceEnvelope::CheckValue(5, 6, CheckConstants{1, 2, 0}), 0);  // no division by zero
}

TEST(RequestBody, CarriesTheMembersInOrderWithRisingNumbersAndFastestGzip) {
  ServiceEnvelope envelope(kConstants);
  const std::string parameter = R"({"Name":"Zoë","Cost":5})";
  // The parameter stays the same for all three rounds, so only the number and the check value
  // derived from it change.
  for (int32_t uid = 1; uid <= 3; ++uid) {
    ASSERT_TRUE(envelope.BuildRequest(10256, parameter.data(), parameter.size()));
    EXPECT_EQ(envelope.GetLastUid(), uid);
    const unsigned char* body = envelope.GetBody();
    // A gzip header takes ten bytes; the test stops here if the body is shorter, before the header
    // bytes are read by index.
    ASSERT_GT(envelope.GetBodySize(), 10u);
    EXPECT_EQ(body[0], 0x1f);
    EXPECT_EQ(body[1], 0x8b);
    EXPECT_EQ(body[2], Z_DEFLATED);
    EXPECT_EQ(body[8], 4);  // the gzip header's "fastest compression" flag: level 1
    // The parameter becomes a JSON string: its quotes are escaped, while the two bytes of ë pass
    // through unchanged.
    const std::string expected = "{\"SID\":10256,\"UID\":" + std::to_string(uid) +
                                 ",\"PlayerID\":0,\"CheckValue\":" +
                                 std::to_string(ServiceEnvelope::CheckValue(10256, uid, kConstants)) +
                                 R"(,"Parameter":"{\"Name\":\"Zoë\",\"Cost\":5}"})";
    EXPECT_EQ(GunzipText(body, envelope.GetBodySize()), expected);
  }
}

TEST(RequestBody, ABodyThatDoesNotFitIsRefusedButUsesUpItsNumber) {
  ServiceEnvelope envelope(kConstants);
  std::string noise;
  // A fixed seed gives the same noise on every run.
  uint32_t state = 12345;
  for (int i = 0; i < 20000; ++i) {
    state = state * 1103515245u + 12345u;
    // Takes the high bits because the low bits of such a generator repeat quickly. With 90
    // symbols, from '!' to 'z', a character holds about 6.5 bits, so 20000 of them need some 16 KB
    // even when compressed.
    noise += static_cast<char>('!' + (state >> 16) % 90);  // printable, hardly compressible
  }
  // The refused request used number 1 and left no body behind, so the next one goes out as number
  // 2.
  EXPECT_FALSE(envelope.BuildRequest(10264, noise.data(), noise.size()));
  EXPECT_EQ(envelope.GetBodySize(), 0u);
  ASSERT_TRUE(envelope.BuildRequest(10264, "{}", 2));
  EXPECT_EQ(envelope.GetLastUid(), 2);
}

TEST(ReplyBody, AcceptsAVerifiedReplyWithOrWithoutTime) {
  ServiceEnvelope envelope(kConstants);
  // Replies are checked with the UID first, here 4, then the SID.
  const int check = ServiceEnvelope::CheckValue(4, 10262, kConstants);
  struct Case {
    std::string tail;
    bool hasTime;
  };
  // Time is optional: when it is missing or not a number the reply is still accepted, and only
  // hasTime turns false.
  const Case cases[] = {
      {R"("Parameter":"[[\"Bo\",3,2,0]]","Time":1700000000)", true},
      {R"("Parameter":"[[\"Bo\",3,2,0]]")", false},
      {R"("Parameter":"[[\"Bo\",3,2,0]]","Time":"noon")", false},
  };
  for (const Case& c : cases) {
    const auto body = GzipText(Reply(10262, 4, check, c.tail));
    ServiceReply reply;
    ASSERT_EQ(envelope.ReadReply(body.data(), body.size(), reply), ReplyStatus::kOk) << c.tail;
    EXPECT_EQ(reply.sid, 10262);
    EXPECT_EQ(reply.uid, 4);
    EXPECT_EQ(reply.result, 1);
    EXPECT_EQ(reply.parameter, R"([["Bo",3,2,0]])");
    EXPECT_EQ(reply.hasTime, c.hasTime);
  }
}

// The status names the stage that failed: unpacking, parsing, the members and their types, then
// the check value.
TEST(ReplyBody, RefusesEveryBrokenEnvelopeWithItsReason) {
  const int check = ServiceEnvelope::CheckValue(2, 10206, kConstants);
  const std::string good = Reply(10206, 2, check);
  std::vector<unsigned char> truncated = GzipText(good);
  // The gzip trailer is 8 bytes long, so cutting 6 leaves the compressed data whole but the stream
  // without its end.
  truncated.resize(truncated.size() - 6);
  // A valid ten-byte header, followed by a block of the reserved type 3, which inflate rejects.
  std::vector<unsigned char> badDeflate = {0x1f, 0x8b, 8, 0, 0, 0, 0, 0, 0, 3, 0xff, 0xff, 0xff, 0xff};
  const std::string plain = good;
  struct Case {
    const char* name;
    std::vector<unsigned char> body;
    ReplyStatus expected;
  };
  // The UID 1099511627778 is 2^40 + 2: cut to 32 bits it would become 2 and match the check value,
  // so the range must be tested first. The case without a SID carries a wrong check value too, yet
  // the missing member is what gets reported.
  const Case cases[] = {
      {"empty body", {}, ReplyStatus::kUnzipFail},
      {"plain text", {plain.begin(), plain.end()}, ReplyStatus::kUnzipFail},
      {"invalid deflate block", badDeflate, ReplyStatus::kUnzipFail},
      {"truncated stream", truncated, ReplyStatus::kUnzipFail},
      {"not JSON", GzipText("{\"SID\":"), ReplyStatus::kParseFail},
      {"nested too deep", GzipText(Reply(10206, 2, check, R"("Time":)" + std::string(5000, '['))),
       ReplyStatus::kParseFail},
      {"array root", GzipText("[1,2]"), ReplyStatus::kDataFail},
      {"no SID", GzipText(R"({"UID":2,"Result":1,"PlayerID":0,"CheckValue":1,"Parameter":""})"),
       ReplyStatus::kDataFail},
      {"no PlayerID",
       GzipText(R"({"SID":10206,"UID":2,"Result":1,"CheckValue":)" + std::to_string(check) +
                R"(,"Parameter":""})"),
       ReplyStatus::kDataFail},
      {"no Parameter", GzipText(Reply(10206, 2, check, R"("Time":1)")), ReplyStatus::kDataFail},
      {"Parameter an object", GzipText(Reply(10206, 2, check, R"("Parameter":{})")), ReplyStatus::kDataFail},
      {"SID a string",
       GzipText(R"({"SID":"10206","UID":2,"Result":1,"PlayerID":0,"CheckValue":)" + std::to_string(check) +
                R"(,"Parameter":""})"),
       ReplyStatus::kDataFail},
      {"UID beyond 32 bits",
       GzipText(R"({"SID":10206,"UID":1099511627778,"Result":1,"PlayerID":0,)"
                R"("CheckValue":)" +
                std::to_string(check) + R"(,"Parameter":""})"),
       ReplyStatus::kDataFail},
      {"Result a fraction",
       GzipText(R"({"SID":10206,"UID":2,"Result":1.5,"PlayerID":0,"CheckValue":)" + std::to_string(check) +
                R"(,"Parameter":""})"),
       ReplyStatus::kDataFail},
      {"request order check value",
       GzipText(Reply(10206, 2, ServiceEnvelope::CheckValue(10206, 2, kConstants))), ReplyStatus::kCheckFail},
      {"bytes after the stream",
       [&] {
         auto body = GzipText(good);
         // These bytes lie behind the end of the gzip stream and are ignored.
         body.insert(body.end(), {'x', 'y', 'z'});
         return body;
       }(),
       ReplyStatus::kOk},
      {"zero after the object", GzipText(good + std::string(1, '\0') + "garbage"), ReplyStatus::kOk},
  };
  // One envelope reads all the cases, so the good replies at the end also show that earlier
  // failures leave nothing behind.
  ServiceEnvelope envelope(kConstants);
  for (const Case& c : cases) {
    ServiceReply reply;
    EXPECT_EQ(envelope.ReadReply(c.body.data(), c.body.size(), reply), c.expected) << c.name;
  }
}

// The limit counts unpacked text: kMaxReplyText bytes still leave room for the zero, one byte more
// does not.
TEST(ReplyBody, TextMustLeaveRoomForItsTerminatingZero) {
  ServiceEnvelope envelope(kConstants);
  const std::string reply = Reply(10259, 9, ServiceEnvelope::CheckValue(9, 10259, kConstants));
  struct Case {
    size_t textSize;
    ReplyStatus expected;
  };
  const Case cases[] = {
      {ServiceEnvelope::kMaxReplyText, ReplyStatus::kOk},
      {ServiceEnvelope::kMaxReplyText + 1, ReplyStatus::kUnzipFail},
      {4u << 20, ReplyStatus::kUnzipFail},
  };
  for (const Case& c : cases) {
    // Spaces after the closing brace are valid JSON, so the text reaches the exact size without
    // changing its meaning.
    const std::string text = reply + std::string(c.textSize - reply.size(), ' ');
    const auto body = GzipText(text);
    ServiceReply parsed;
    EXPECT_EQ(envelope.ReadReply(body.data(), body.size(), parsed), c.expected) << c.textSize;
    if (c.expected == ReplyStatus::kUnzipFail) {
      // After a failed unpacking the text reads as empty, not as the part that did fit.
      EXPECT_STREQ(envelope.GetReplyText(), "");
    }
  }
}

}  // namespace
