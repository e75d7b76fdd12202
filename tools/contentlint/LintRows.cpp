// The raw row checks: what the game would silently read as 0 or drop.
#include "contentlint/LintRows.h"

#include <cstdarg>
#include <cstdio>
#include <string_view>

#include <rapidjson/document.h>

#include "Engine/assets/FileUtils.h"
#include "Engine/base/BoundedJson.h"

namespace contentlint {

namespace {

const char* KindName(Kind kind) {
  switch (kind) {
    case Kind::kNumber:
    case Kind::kFlag:
      return "a number";
    case Kind::kText:
      return "a string";
    case Kind::kAwards:
      return "an array of [target, reward kind, amount] arrays";
    default:
      return "an integer";
  }
}

// Fills low and high with the bounds of the field's type, which the caller's finding prints, so
// the order is bounds first, then the verdict. A 256 in a kU8 field leaves low 0 and high 255 and
// returns false. Kinds without a range, such as text and awards, return true.
bool InRange(const rapidjson::Value& value, Kind kind, long long& low, long long& high) {
  switch (kind) {
    case Kind::kU8:
      low = 0, high = 255;
      break;
    case Kind::kU16:
      low = 0, high = 65535;
      break;
    case Kind::kU32:
      low = 0, high = 4294967295LL;
      break;
    case Kind::kI32:
      low = -2147483648LL, high = 2147483647LL;
      break;
    case Kind::kI64:
      return value.IsInt64();
    default:
      return true;
  }
  return value.IsInt64() && value.GetInt64() >= low && value.GetInt64() <= high;
}

// Runs before InRange and tests the JSON type alone. For integer kinds an unsigned value too big
// for 64 signed bits still counts as an integer, while 3.0 does not, since rapidjson keeps it as a
// double.
bool HasKind(const rapidjson::Value& value, Kind kind) {
  switch (kind) {
    case Kind::kNumber:
    case Kind::kFlag:
      return value.IsNumber();
    case Kind::kText:
      return value.IsString();
    case Kind::kAwards:
      if (!value.IsArray()) return false;
      // One bad step spoils the whole member: [[10,1,500],[20,1]] fails because the second step
      // has two parts. An empty array passes here; CheckMissions reports it later.
      for (const rapidjson::Value& step : value.GetArray()) {
        if (!step.IsArray() || step.Size() != 3) return false;
        for (const rapidjson::Value& part : step.GetArray()) {
          if (!part.IsInt64()) return false;
        }
      }
      return true;
    default:
      return value.IsInt64() || value.IsUint64();
  }
}

}  // namespace

void Findings::Add(const char* format, ...) {
  // vsnprintf cuts a longer finding to 1023 characters and still terminates it.
  char line[1024];
  va_list args;
  va_start(args, format);
  std::vsnprintf(line, sizeof line, format, args);
  va_end(args);
  lines_.emplace_back(line);
}

std::string Text(const char* format, ...) {
  char line[256];
  va_list args;
  va_start(args, format);
  std::vsnprintf(line, sizeof line, format, args);
  va_end(args);
  return line;
}

void CheckMembers(const char* path, std::span<const Field> fields, Findings& out) {
  rapidjson::Document document;
  const rapidjson::ParseResult parsed = vx::BoundedJson::Parse(document, vx::FileUtils::Get().ReadText(path));
  if (parsed.IsError()) {
    // A file that fails to parse, or whose root is no array, gives one finding and ends here, as
    // there are no rows to walk.
    out.Add("%s: not JSON (parser error %d); the table reads as empty", path,
            static_cast<int>(parsed.Code()));
    return;
  }
  if (!document.IsArray()) {
    out.Add("%s: the root is not an array of rows; the table reads as empty", path);
    return;
  }
  for (uint32_t i = 0; i < document.Size(); ++i) {
    const rapidjson::Value& row = document[i];
    if (!row.IsObject()) {
      out.Add("%s[%u]: the row is not an object; it reads as all zeros", path, i);
      continue;
    }
    for (const auto& member : row.GetObject()) {
      // The view carries the length from JSON, so a name holding an escaped NUL is compared whole.
      const std::string_view name(member.name.GetString(), member.name.GetStringLength());
      bool known = false;
      for (const Field& field : fields) known = known || name == field.name;
      if (!known)
        out.Add("%s[%u]: unknown member \"%.*s\"", path, i, static_cast<int>(name.size()), name.data());
    }
    // The opposite direction of the loop above: the fields the table expects are looked up in the
    // row. A missing or mistyped member gives one finding and skips the range test, which needs a
    // value of the right type.
    for (const Field& field : fields) {
      const auto member = row.FindMember(field.name);
      if (member == row.MemberEnd()) {
        out.Add("%s[%u]: lacks \"%s\"; it reads as 0 or empty", path, i, field.name);
        continue;
      }
      const rapidjson::Value& value = member->value;
      if (!HasKind(value, field.kind)) {
        out.Add("%s[%u]: \"%s\" should be %s; it reads as 0 or empty", path, i, field.name,
                KindName(field.kind));
        continue;
      }
      long long low = 0;
      long long high = 0;
      if (!InRange(value, field.kind, low, high)) {
        out.Add("%s[%u]: \"%s\" is outside %lld..%lld; the game keeps only its low bits", path, i, field.name,
                low, high);
      }
    }
  }
}

}  // namespace contentlint
