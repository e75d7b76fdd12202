// Type-checked member reads.
#include "Data/JsonRow.h"

// Finds a member by name for the typed readers below, which turn its null into 0 or empty text.
// The object check comes first because FindMember may only be called on an object.
const rapidjson::Value* JsonRow::Find(const char* key) const {
  if (!value_.IsObject()) return nullptr;
  const auto member = value_.FindMember(key);
  return member == value_.MemberEnd() ? nullptr : &member->value;
}

int64_t JsonRow::IntOf(const rapidjson::Value& value) {
  if (value.IsInt64()) return value.GetInt64();
  // Reached only above the signed range: 18446744073709551615 becomes -1.
  if (value.IsUint64()) return static_cast<int64_t>(value.GetUint64());
  return 0;
}

int64_t JsonRow::Int(const char* key) const {
  const rapidjson::Value* value = Find(key);
  return value != nullptr ? IntOf(*value) : 0;
}

double JsonRow::Number(const char* key) const {
  const rapidjson::Value* value = Find(key);
  return value != nullptr && value->IsNumber() ? value->GetDouble() : 0.0;
}

std::string JsonRow::String(const char* key) const {
  const rapidjson::Value* value = Find(key);
  if (value == nullptr || !value->IsString()) return {};
  // The explicit length keeps text after an embedded NUL.
  return std::string(value->GetString(), value->GetStringLength());
}
