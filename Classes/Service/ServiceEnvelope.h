// ServiceEnvelope: the game server's wire format. Builds request bodies (the envelope JSON with
// its request number and check value, gzip-compressed into the one work buffer) and turns
// reply bodies back into verified replies. It keeps no wait list and logs nothing: the service
// manager decides what a failure means; tools and the fuzz target use it directly.
#pragma once

#include <rapidjson/stringbuffer.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "Service/GzipCodec.h"

namespace vx {
class Settings;
}

// The three constants of the check value, shared with the server through the settings.
struct CheckConstants {
  int32_t addendFirst = 0;
  int32_t addendSecond = 0;
  int32_t modulus = 1;

  bool IsValid() const { return modulus > 0; }
  // Reads "checkAddendFirst", "checkAddendSecond" and "checkModulus"; false, leaving `out`
  // alone, when one is missing, not a 32-bit integer, or the modulus is not positive.
  static bool FromSettings(const vx::Settings& settings, CheckConstants& out);
};

// Why a reply body was refused; kOk when it was verified.
enum class ReplyStatus {
  kOk,
  kUnzipFail,  // not one complete gzip stream, or its text does not fit the work buffer
  kParseFail,  // the text is not JSON
  kDataFail,   // not an object, or an envelope member is missing or of the wrong type
  kCheckFail,  // "CheckValue" is not the check value of ("UID", "SID")
};

struct ServiceReply {
  int32_t sid = 0;
  int32_t uid = 0;
  int32_t result = 0;
  int32_t checkValue = 0;
  std::string parameter;
  bool hasTime = false;
  int64_t time = 0;
};

class ServiceEnvelope {
 public:
  static constexpr size_t kWorkBufferSize = 16384;
  // The reply text must leave room for its terminating zero.
  static constexpr size_t kMaxReplyText = kWorkBufferSize - 1;

  explicit ServiceEnvelope(const CheckConstants& constants) : constants_(constants) {}

  // 32-bit wrapping arithmetic with a truncating remainder, so a negative or-result gives a
  // negative value. Invalid constants (modulus not positive) give 0.
  static int32_t CheckValue(int32_t a, int32_t b, const CheckConstants& constants);
  int32_t GetCheckValue(int32_t a, int32_t b) const { return CheckValue(a, b, constants_); }

  // Takes the next request number (1 first) and builds the body of a call with service id
  // `sid` and the call's own JSON text. Returns false, with the number used up, when the text
  // cannot be compressed into the work buffer; such a call must not be sent.
  bool BuildRequest(int32_t sid, const char* parameter, size_t length);
  int32_t GetLastUid() const { return uid_; }
  const unsigned char* GetBody() const { return work_.data(); }
  size_t GetBodySize() const { return bodySize_; }

  // Verifies one reply body. On kOk `reply` holds it; whatever the status, GetReplyText is
  // the decompressed text (empty after an unzip failure) until the next call.
  ReplyStatus ReadReply(const unsigned char* data, size_t size, ServiceReply& reply);
  const char* GetReplyText() const { return reinterpret_cast<const char*>(work_.data()); }

 private:
  CheckConstants constants_;
  GzipCodec codec_;
  int32_t uid_ = 0;
  rapidjson::StringBuffer text_;
  std::array<unsigned char, kWorkBufferSize> work_{};
  size_t bodySize_ = 0;
};
