// CurlHttpBackend: the HTTP backend on libcurl. One easy handle is reused so that GETs keep
// their connections alive; every POST has a connection of its own (see Perform). Signals are off (the worker
// thread must never take SIGALRM for a DNS time-out), only http and https are spoken, redirects are not
// followed, and TLS peer and host verification are always on.
#pragma once

#include <atomic>

#include "Engine/net/HttpBackend.h"

namespace vx {

class CurlHttpBackend : public HttpBackend {
 public:
  CurlHttpBackend();
  ~CurlHttpBackend() override;
  CurlHttpBackend(const CurlHttpBackend&) = delete;
  CurlHttpBackend& operator=(const CurlHttpBackend&) = delete;

  HttpResponse Perform(const HttpRequest& request, const HttpOptions& options) override;
  void Abort() override { aborted_ = true; }

 private:
  void* handle_ = nullptr;  // CURL*, kept out of this header
  std::atomic<bool> aborted_{false};
};

}  // namespace vx
