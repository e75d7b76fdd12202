// HttpBackend: performs one transfer synchronously on the caller's thread. The HTTP client's
// worker drives it; `Abort` is called from another thread to end a transfer early.
#pragma once

#include "Engine/net/HttpOptions.h"
#include "Engine/net/HttpRequest.h"
#include "Engine/net/HttpResponse.h"

namespace vx {

class HttpBackend {
 public:
  virtual ~HttpBackend() = default;
  virtual HttpResponse Perform(const HttpRequest& request, const HttpOptions& options) = 0;
  // Thread-safe: makes the transfer in progress, and every later one, fail at once.
  virtual void Abort() = 0;
};

}  // namespace vx
