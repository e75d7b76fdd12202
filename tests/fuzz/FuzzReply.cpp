// Fuzz target of reply handling: any bytes go through the one entry point that verifies a
// reply body. The first byte chooses how the rest is used — as the body itself, or as reply
// text that is compressed first, so that the fuzzer also reaches the JSON checks.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "Engine/base/Log.h"
#include "Service/GzipCodec.h"
#include "Service/ServiceEnvelope.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  vx::LogSink::Get().SetConsole(false);
  static ServiceEnvelope envelope(CheckConstants{7919, 104729, 1000003});
  if (size == 0) return 0;
  const unsigned char* rest = data + 1;
  const size_t restSize = size - 1;
  ServiceReply reply;
  if ((data[0] & 1) == 0) {
    envelope.ReadReply(rest, restSize, reply);
    return 0;
  }
  static GzipCodec codec;
  std::vector<unsigned char> body(restSize + restSize / 2 + 64);
  size_t bodySize = 0;
  if (codec.Compress(reinterpret_cast<const char*>(rest), restSize, body.data(), body.size(), bodySize)) {
    envelope.ReadReply(body.data(), bodySize, reply);
  }
  return 0;
}
