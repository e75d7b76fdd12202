// BoundedJson: the words of a parse failure.
#include "Engine/base/BoundedJson.h"

#include <rapidjson/error/en.h>

namespace vx {

std::string BoundedJson::Describe(const rapidjson::ParseResult& result) {
  // Only the depth bound stops the reader from inside, so a termination is always that.
  if (result.Code() == rapidjson::kParseErrorTermination)
    return "nested deeper than " + std::to_string(kMaxDepth) + " levels";
  return rapidjson::GetParseError_En(result.Code());
}

}  // namespace vx
