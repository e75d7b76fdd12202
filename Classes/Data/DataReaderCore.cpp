// Table parsing and its two error lines.
#include "Data/DataReaderCore.h"

#include <rapidjson/error/error.h>

#include "Base/MyDebug.h"
#include "Base/MySingleton.h"

namespace {
const rapidjson::Value kNullValue;
}  // namespace

DataReaderCore::DataReaderCore(const std::string& path, const char* bytes, size_t size) {
  // The iterative parser accepts exactly what the default one does, with the same error codes,
  // but a deeply nested file cannot exhaust the stack.
  document_.Parse<rapidjson::kParseIterativeFlag>(bytes != nullptr ? bytes : "", bytes != nullptr ? size : 0);
  if (document_.HasParseError()) {
    parseError_ = static_cast<int>(document_.GetParseError());
    MySingleton<MyDebug>::GetInstance()->Error(eResultParseTable, "DataReader parse %s error %d", path.c_str(),
                                               parseError_);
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
