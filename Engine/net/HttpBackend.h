// HttpBackend: runs many transfers at once on the thread that calls Poll (the HTTP client's
// worker). Only Wake may be called from another thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include "Engine/net/HttpOptions.h"
#include "Engine/net/HttpRequest.h"
#include "Engine/net/HttpResponse.h"

namespace vx {

class HttpBackend {
 public:
  using Finished = std::function<void(uint64_t id, HttpResponse response)>;

  virtual ~HttpBackend() = default;

  // Starts a transfer (the backend keeps its own copy of what it needs); its end is reported
  // by a later Poll under `id`.
  virtual void Add(uint64_t id, const HttpRequest& request, const HttpOptions& options) = 0;
  // Moves the transfers on for at most `timeoutMs` (less when Wake is called) and reports
  // every transfer that ended.
  virtual void Poll(int timeoutMs, const Finished& finished) = 0;
  virtual size_t ActiveCount() const = 0;
  // Thread-safe: makes a Poll in progress return at once.
  virtual void Wake() = 0;
  // Drops every transfer without reporting it.
  virtual void AbortAll() = 0;

  // One transfer from start to end on the calling thread (tools and test helpers).
  HttpResponse Perform(const HttpRequest& request, const HttpOptions& options);
};

}  // namespace vx
