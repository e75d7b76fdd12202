// LayoutJson: checked member reads and the one-line problem report.
#include "Engine/ui/LayoutJson.h"

#include <cmath>

#include "Engine/base/BoundedJson.h"
#include "Engine/base/Log.h"

namespace vx::ui::json {

namespace {
// Coordinates, sizes and scales beyond this are not layouts but damage.
constexpr double kMaxMagnitude = 1e6;
}  // namespace

// Later problems only raise the count, so a badly damaged file costs one stored string however
// much is wrong with it.
void Problems::Add(const std::string& problem) {
  if (count_++ == 0) first_ = problem;
}

// With three problems noted, the line ends in "(and 2 more)". Nothing is reset here, so a second
// call would report the same again.
void Problems::Flush(const char* who) const {
  if (count_ == 0) return;
  Fail(who, count_ == 1 ? first_ : first_ + " (and " + std::to_string(count_ - 1) + " more)");
}

// Neither uses nor changes the count, so it also works before anything was added. The line is
// passed as an argument to "%s" because a percent sign in a file name or problem must not be read
// as a format.
void Problems::Fail(const char* who, const std::string& problem) const {
  const std::string line = std::string(who) + ": " + file_ + ": " + problem;
  if (sink_) {
    sink_->push_back(line);
  } else {
    EngineLog(LogPriority::kWarn, "%s", line.c_str());
  }
}

// The stop-when-done flag ends parsing after the first complete value, so bytes that follow it are
// not an error. The error text is written only on failure.
bool Parse(const char* data, size_t size, rapidjson::Document& document, std::string& error) {
  if (data == nullptr || size == 0) {
    error = "empty file";
    return false;
  }
  const rapidjson::ParseResult parsed =
      BoundedJson::Parse<rapidjson::kParseStopWhenDoneFlag>(document, data, size);
  if (parsed.IsError()) {
    error = std::string("bad JSON at offset ") + std::to_string(parsed.Offset()) + ": " +
            BoundedJson::Describe(parsed);
    return false;
  }
  return true;
}

// The range is tested on the double, before narrowing. Exactly 1000000 or -1000000 passes, 1000001
// does not.
bool FloatOf(const rapidjson::Value& value, float& out) {
  if (!value.IsNumber()) return false;
  const double d = value.GetDouble();
  if (!std::isfinite(d) || std::fabs(d) > kMaxMagnitude) return false;
  out = static_cast<float>(d);
  return true;
}

// Both parts go through a local, so [5, "x"] fails without leaving a changed x in the output.
bool Vec2Of(const rapidjson::Value& value, Vec2& out) {
  if (!value.IsArray() || value.Size() != 2) return false;
  Vec2 v;
  if (!FloatOf(value[0], v.x) || !FloatOf(value[1], v.y)) return false;
  out = v;
  return true;
}

namespace {

// A value that is not an object counts as one without the member. The pointer leads into the
// document and holds only while that stays alive and unchanged.
const rapidjson::Value* Member(const rapidjson::Value& object, const char* key) {
  if (!object.IsObject()) return nullptr;
  auto it = object.FindMember(key);
  return it == object.MemberEnd() ? nullptr : &it->value;
}

// Answers false in every case, so a reader can note the problem and fail in one expression.
bool Wrong(const char* key, const char* expected, const std::string& where, Problems& problems) {
  problems.Add(std::string("\"") + key + "\" of " + where + " is not " + expected);
  return false;
}

}  // namespace

bool ReadFloat(const rapidjson::Value& object, const char* key, float& out, const std::string& where,
               Problems& problems) {
  const rapidjson::Value* v = Member(object, key);
  if (!v) return false;
  return FloatOf(*v, out) || Wrong(key, "a number in range", where, problems);
}

bool ReadInt(const rapidjson::Value& object, const char* key, int& out, int min, int max,
             const std::string& where, Problems& problems) {
  const rapidjson::Value* v = Member(object, key);
  if (!v) return false;
  // IsInt comes first because GetInt may only be called on an int. A number written as 3.0 is
  // refused too, as RapidJSON holds it as a double.
  if (!v->IsInt() || v->GetInt() < min || v->GetInt() > max) {
    return Wrong(key, ("a whole number from " + std::to_string(min) + " to " + std::to_string(max)).c_str(),
                 where, problems);
  }
  out = v->GetInt();
  return true;
}

bool ReadBool(const rapidjson::Value& object, const char* key, bool& out, const std::string& where,
              Problems& problems) {
  const rapidjson::Value* v = Member(object, key);
  if (!v) return false;
  if (!v->IsBool()) return Wrong(key, "true or false", where, problems);
  out = v->GetBool();
  return true;
}

bool ReadString(const rapidjson::Value& object, const char* key, std::string& out, const std::string& where,
                Problems& problems) {
  const rapidjson::Value* v = Member(object, key);
  if (!v) return false;
  if (!v->IsString()) return Wrong(key, "a text", where, problems);
  // The explicit length keeps text after an embedded zero character.
  out.assign(v->GetString(), v->GetStringLength());
  return true;
}

bool ReadVec2(const rapidjson::Value& object, const char* key, Vec2& out, const std::string& where,
              Problems& problems) {
  const rapidjson::Value* v = Member(object, key);
  if (!v) return false;
  return Vec2Of(*v, out) || Wrong(key, "a pair of numbers", where, problems);
}

bool ReadColor(const rapidjson::Value& object, const char* key, Color4B& out, const std::string& where,
               Problems& problems) {
  const rapidjson::Value* v = Member(object, key);
  if (!v) return false;
  if (!v->IsArray() || (v->Size() != 3 && v->Size() != 4))
    return Wrong(key, "a colour [r, g, b] or [r, g, b, a]", where, problems);
  // Alpha starts at 255, so [10, 20, 30] comes out opaque. The parts are gathered here and reach
  // the output only when each one has passed.
  uint8_t parts[4] = {255, 255, 255, 255};
  for (rapidjson::SizeType i = 0; i < v->Size(); ++i) {
    const rapidjson::Value& part = (*v)[i];
    if (!part.IsInt() || part.GetInt() < 0 || part.GetInt() > 255)
      return Wrong(key, "a colour with parts from 0 to 255", where, problems);
    parts[i] = static_cast<uint8_t>(part.GetInt());
  }
  out = Color4B{parts[0], parts[1], parts[2], parts[3]};
  return true;
}

}  // namespace vx::ui::json
