// CurlHttpBackend: the HTTP backend on libcurl's multi interface, so that one thread runs many
// transfers at once and a slow call never holds up the others. GETs may reuse connections;
// every POST has a connection of its own (see Add). Signals are off (the worker must never
// take SIGALRM for a DNS time-out), only http and https are spoken, redirects are not
// followed, and TLS peer and host verification are always on.
#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "Engine/net/HttpBackend.h"

namespace vx {

class CurlHttpBackend : public HttpBackend {
 public:
  CurlHttpBackend();
  ~CurlHttpBackend() override;
  CurlHttpBackend(const CurlHttpBackend&) = delete;
  CurlHttpBackend& operator=(const CurlHttpBackend&) = delete;

  void Add(uint64_t id, const HttpRequest& request, const HttpOptions& options) override;
  void Poll(int timeoutMs, const Finished& finished) override;
  size_t ActiveCount() const override { return transfers_.size(); }
  void Wake() override;
  void AbortAll() override;

  struct Transfer;  // one transfer's state, private to the source file

 private:
  void* multi_ = nullptr;                                 // CURLM*, kept out of this header
  std::map<void*, std::unique_ptr<Transfer>> transfers_;  // by easy handle
};

}  // namespace vx
