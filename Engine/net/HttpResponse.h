// HttpResponse: what came back for one request. `succeeded` is true only for a completed
// transfer with a 2xx status; a refused connection, a time-out, a bad certificate or any
// other status is a failure, with `error` saying why.
#pragma once

#include <string>
#include <vector>

namespace vx {

struct HttpResponse {
  std::string tag;
  bool succeeded = false;
  long responseCode = 0;  // 0 when no HTTP status arrived
  std::vector<unsigned char> body;
  std::string error;
};

}  // namespace vx
