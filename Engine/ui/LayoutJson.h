// LayoutJson: careful reads of layout-file JSON. Layout files are outside input (a content
// update can bring them), so every member is checked for its type and range before use; a
// member that is wrong is noted as a problem and left at its default, and the reader reports
// the problems of one file as one log line.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "Engine/base/Types.h"

namespace vx::ui::json {

// Problems found in one file: the first is kept word for word, the rest are counted.
class Problems {
 public:
  // With `sink`, the report goes there instead of the log (the content linter collects it).
  explicit Problems(std::string file, std::vector<std::string>* sink = nullptr)
      : file_(std::move(file)), sink_(sink) {}
  void Add(const std::string& problem);
  size_t Count() const { return count_; }
  // Reports "<who>: <file>: <first problem> (and N more)" when there was any problem.
  void Flush(const char* who) const;
  // Reports a problem that ends the reading of the file at once.
  void Fail(const char* who, const std::string& problem) const;

 private:
  std::string file_;
  std::vector<std::string>* sink_;
  std::string first_;
  size_t count_ = 0;
};

// Parses the bytes; text nested too deep is refused like any other damage. False with a
// readable reason.
bool Parse(const char* data, size_t size, rapidjson::Document& document, std::string& error);

// Each Read leaves `out` unchanged and answers false when the member is missing; a member of
// the wrong type or out of range is also a problem. `where` names the node for the problem.
bool ReadFloat(const rapidjson::Value& object, const char* key, float& out, const std::string& where,
               Problems& problems);
bool ReadInt(const rapidjson::Value& object, const char* key, int& out, int min, int max,
             const std::string& where, Problems& problems);
bool ReadBool(const rapidjson::Value& object, const char* key, bool& out, const std::string& where,
              Problems& problems);
bool ReadString(const rapidjson::Value& object, const char* key, std::string& out, const std::string& where,
                Problems& problems);
// [x, y]
bool ReadVec2(const rapidjson::Value& object, const char* key, Vec2& out, const std::string& where,
              Problems& problems);
// [r, g, b] or [r, g, b, a], each 0..255
bool ReadColor(const rapidjson::Value& object, const char* key, Color4B& out, const std::string& where,
               Problems& problems);

// The same checks on a bare value (key frames hold their value without a key).
bool FloatOf(const rapidjson::Value& value, float& out);
bool Vec2Of(const rapidjson::Value& value, Vec2& out);

}  // namespace vx::ui::json
