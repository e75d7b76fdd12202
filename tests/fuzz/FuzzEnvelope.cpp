// Fuzz target of the wire envelope. The first byte chooses what the rest is:
//   0: a reply body as it arrives, so the gzip reader sees any bytes;
//   1: reply text, compressed first, so the envelope's JSON checks see any text;
//   2: the JSON text of a call, built into a request body and read back as its reply.
// A verified reply must carry the check value of its own numbers, and what the reader hands on
// must fit its work buffer.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "Service/GzipCodec.h"
#include "Service/ServiceEnvelope.h"

namespace {
constexpr CheckConstants kConstants{7919, 104729, 1000003};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static ServiceEnvelope envelope(kConstants);
  static GzipCodec codec;
  if (size == 0) return 0;
  const unsigned char* rest = data + 1;
  const size_t restSize = size - 1;
  ServiceReply reply;
  ReplyStatus status = ReplyStatus::kUnzipFail;
  switch (data[0] % 3) {
    case 0:
      status = envelope.ReadReply(rest, restSize, reply);
      break;
    case 1: {
      std::vector<unsigned char> body(restSize + restSize / 2 + 64);
      size_t bodySize = 0;
      if (!codec.Compress(reinterpret_cast<const char*>(rest), restSize, body.data(), body.size(), bodySize))
        __builtin_trap();
      status = envelope.ReadReply(body.data(), bodySize, reply);
      break;
    }
    default:
      if (!envelope.BuildRequest(7, reinterpret_cast<const char*>(rest), restSize)) return 0;
      envelope.ReadReply(envelope.GetBody(), envelope.GetBodySize(), reply);
      return 0;
  }
  if (std::strlen(envelope.GetReplyText()) > ServiceEnvelope::kMaxReplyText) __builtin_trap();
  if (status == ReplyStatus::kOk &&
      reply.checkValue != ServiceEnvelope::CheckValue(reply.uid, reply.sid, kConstants))
    __builtin_trap();
  return 0;
}
