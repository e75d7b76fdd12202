// ServiceParams: the "Parameter" object of one game-server call, written as compact JSON with
// its members in the order they are added.
#pragma once

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cstdint>
#include <string>

class ServiceParams {
 public:
  ServiceParams() : writer_(buffer_) { writer_.StartObject(); }

  ServiceParams& Str(const char* key, const std::string& value) {
    writer_.Key(key);
    writer_.String(value.data(), static_cast<rapidjson::SizeType>(value.size()));
    return *this;
  }
  ServiceParams& Int(const char* key, int64_t value) {
    writer_.Key(key);
    writer_.Int64(value);
    return *this;
  }
  // The finished text; no member can be added afterwards.
  const char* Text() {
    if (!writer_.IsComplete()) writer_.EndObject();
    return buffer_.GetString();
  }
  int Length() {
    Text();
    return static_cast<int>(buffer_.GetSize());
  }

 private:
  rapidjson::StringBuffer buffer_;
  rapidjson::Writer<rapidjson::StringBuffer> writer_;
};
