// Request bodies and reply verification of the game server's wire format.
#include "Service/ServiceEnvelope.h"

#include <rapidjson/document.h>
#include <rapidjson/writer.h>

#include <climits>
#include <cstdint>
#include <utility>

#include "Engine/base/BoundedJson.h"
#include "Engine/platform/Settings.h"

namespace {

// Succeeds only for a JSON integer that fits 32 bits; a missing key, a quoted number or 1.5 gives
// false and leaves out untouched.
bool ReadInt(const rapidjson::Value& object, const char* key, int32_t& out) {
  const auto member = object.FindMember(key);
  if (member == object.MemberEnd() || !member->value.IsInt()) return false;
  out = member->value.GetInt();
  return true;
}

// Quietly: the caller says in one line that the constants are unusable.
bool ReadInt32Setting(const vx::Settings& settings, const char* key, int32_t& out) {
  int64_t value = 0;
  // Read as 64 bits first, so that a value beyond the 32-bit range is refused instead of being cut
  // down to a different constant.
  if (!settings.TryGetInt(key, value) || value < INT32_MIN || value > INT32_MAX) return false;
  out = static_cast<int32_t>(value);
  return true;
}

}  // namespace

bool CheckConstants::FromSettings(const vx::Settings& settings, CheckConstants& out) {
  // Filled aside, so out keeps its old values unless all three settings are read and valid
  // together.
  CheckConstants read;
  if (!ReadInt32Setting(settings, "checkAddendFirst", read.addendFirst) ||
      !ReadInt32Setting(settings, "checkAddendSecond", read.addendSecond) ||
      !ReadInt32Setting(settings, "checkModulus", read.modulus) || !read.IsValid()) {
    return false;
  }
  out = read;
  return true;
}

int32_t ServiceEnvelope::CheckValue(int32_t a, int32_t b, const CheckConstants& constants) {
  if (!constants.IsValid()) return 0;
  // Unsigned arithmetic wraps like the 32-bit signed arithmetic the server expects, without
  // the undefined behaviour of signed overflow.
  const auto ua = static_cast<uint32_t>(a);
  const auto ub = static_cast<uint32_t>(b);
  // Argument order matters. With addends 1 and 2 and modulus 7, (3, 5) gives 3*6=18 and 5*5=25,
  // 18|25=27, 27%7=6, while (5, 3) gives 20|21=21 and 0.
  const uint32_t x = ua * (ub + static_cast<uint32_t>(constants.addendFirst));
  const uint32_t y = ub * (ua + static_cast<uint32_t>(constants.addendSecond));
  const auto both = static_cast<int32_t>(x | y);
  // The remainder is signed: when the top bit of x|y is set, the result is zero or negative.
  return both % constants.modulus;
}

bool ServiceEnvelope::BuildRequest(int32_t sid, const char* parameter, size_t length) {
  // The number advances even if the build then fails, so a failed call's number is skipped, not
  // reused. After INT32_MAX it wraps to the negative range.
  uid_ = static_cast<int32_t>(static_cast<uint32_t>(uid_) + 1u);
  bodySize_ = 0;
  if (length > UINT_MAX) return false;
  text_.Clear();
  rapidjson::Writer<rapidjson::StringBuffer> writer(text_);
  writer.StartObject();
  writer.Key("SID");
  writer.Int(sid);
  writer.Key("UID");
  writer.Int(uid_);
  writer.Key("PlayerID");
  writer.Int(0);
  writer.Key("CheckValue");
  writer.Int(GetCheckValue(sid, uid_));
  writer.Key("Parameter");
  // SetRequest may pass a null parameter with length 0; the writer then gets an empty string
  // instead of the null pointer.
  writer.String(length == 0 ? "" : parameter, static_cast<rapidjson::SizeType>(length));
  writer.EndObject();
  // The body is compressed into work_, which ReadReply also overwrites, so it has to be copied out
  // first, as NewRequest does.
  return codec_.Compress(text_.GetString(), text_.GetSize(), work_.data(), work_.size(), bodySize_);
}

ReplyStatus ServiceEnvelope::ReadReply(const unsigned char* data, size_t size, ServiceReply& reply) {
  size_t length = 0;
  if (!codec_.Decompress(data, size, work_.data(), work_.size(), length)) return ReplyStatus::kUnzipFail;

  // The text ends at its first zero, as a C string does.
  rapidjson::Document parsed;
  if (vx::BoundedJson::Parse(parsed, GetReplyText(), length).IsError()) return ReplyStatus::kParseFail;
  const rapidjson::Value& document = parsed;
  if (!document.IsObject()) return ReplyStatus::kDataFail;

  ServiceReply read;
  int32_t playerId = 0;
  const auto parameter = document.FindMember("Parameter");
  if (!ReadInt(document, "SID", read.sid) || !ReadInt(document, "UID", read.uid) ||
      !ReadInt(document, "Result", read.result) || !ReadInt(document, "PlayerID", playerId) ||
      !ReadInt(document, "CheckValue", read.checkValue) || parameter == document.MemberEnd() ||
      !parameter->value.IsString()) {
    return ReplyStatus::kDataFail;
  }
  // A reply is checked with UID first and SID second, the reverse of BuildRequest.
  if (read.checkValue != GetCheckValue(read.uid, read.sid)) return ReplyStatus::kCheckFail;

  read.parameter.assign(parameter->value.GetString(), parameter->value.GetStringLength());
  // Time is optional: if absent or not an integer, the reply is still accepted and hasTime is not
  // set here.
  const auto time = document.FindMember("Time");
  if (time != document.MemberEnd() && time->value.IsInt64()) {
    read.hasTime = true;
    read.time = time->value.GetInt64();
  }
  reply = std::move(read);
  return ReplyStatus::kOk;
}
