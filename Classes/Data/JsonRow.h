// JsonRow: typed reads of one table row. A row that is not an object, a missing member and a
// member of the wrong JSON type all read as 0 or empty text, so no table can reach a parser
// accessor with the wrong type.
#pragma once

#include <cstdint>
#include <string>

#include <rapidjson/document.h>

class JsonRow {
 public:
  explicit JsonRow(const rapidjson::Value& value) : value_(value) {}

  // The member, or null when the row is not an object or lacks it.
  const rapidjson::Value* Find(const char* key) const;
  // An integer member as a signed 64-bit value (an unsigned one beyond that range keeps its
  // low 64 bits); anything but a JSON integer reads 0. Narrower fields keep the low bits.
  int64_t Int(const char* key) const;
  // A number member as a double (integers included); anything else reads 0.
  double Number(const char* key) const;
  std::string String(const char* key) const;

  static int64_t IntOf(const rapidjson::Value& value);

 private:
  const rapidjson::Value& value_;
};
