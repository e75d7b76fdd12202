// Table parsing and its two error lines.
#include "Data/DataReaderCore.h"

#include <rapidjson/error/error.h>

#include "Base/MyDebug.h"
#include "Base/MySingleton.h"
#include "Engine/base/BoundedJson.h"

namespace {

const rapidjson::Value kNullValue;

}  // namespace

DataReaderCore::DataReaderCore(const std::string& path, const char* bytes, size_t size)
    : text_(bytes != nullptr ? bytes : "", bytes != nullptr ? size : 0) {
  // Parsing a private copy in place accepts exactly the texts the default options accept (the
  // text ends at the end of the bytes or at a NUL in both) and spares copying every string.
  const rapidjson::ParseResult parsed = vx::BoundedJson::ParseInsitu(document_, text_.data());
  if (parsed.IsError()) {
    parseError_ = static_cast<int>(parsed.Code());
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
