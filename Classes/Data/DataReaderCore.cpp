// Table parsing and its two error lines.
#include "Data/DataReaderCore.h"

#include <rapidjson/error/error.h>

#include "Base/MyDebug.h"
#include "Base/MySingleton.h"

namespace {

const rapidjson::Value kNullValue;

// Nesting up to this depth is parsed recursively; deeper text takes the slower iterative
// parser, which accepts the same texts with the same error codes without using the stack.
constexpr size_t kRecursiveDepth = 256;

bool NestsDeeperThan(const std::string& text, size_t limit) {
  size_t depth = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\') {
        ++i;
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > limit) return true;
    } else if ((c == ']' || c == '}') && depth > 0) {
      --depth;
    }
  }
  return false;
}

}  // namespace

DataReaderCore::DataReaderCore(const std::string& path, const char* bytes, size_t size)
    : text_(bytes != nullptr ? bytes : "", bytes != nullptr ? size : 0) {
  // Parsing a private copy in place accepts exactly the texts the default options accept (the
  // text ends at the end of the bytes or at a NUL in both) and spares copying every string.
  if (NestsDeeperThan(text_, kRecursiveDepth)) {
    document_.ParseInsitu<rapidjson::kParseIterativeFlag>(text_.data());
  } else {
    document_.ParseInsitu(text_.data());
  }
  if (document_.HasParseError()) {
    parseError_ = static_cast<int>(document_.GetParseError());
    MySingleton<MyDebug>::GetInstance()->Error(eResultParseTable, "DataReader parse %s error %d",
                                               path.c_str(), parseError_);
    return;
  }
  if (!document_.IsArray()) {
    MySingleton<MyDebug>::GetInstance()->Error(eResultParseTable, "DataReader parse %s error, is not array",
                                               path.c_str());
    return;
  }
  valid_ = true;
  count_ = document_.Size();
}

const rapidjson::Value& DataReaderCore::GetRow(uint32_t index) const {
  if (!valid_ || index >= count_) return kNullValue;
  return document_[index];
}
