// The blocking form of a transfer, on top of the backend's own Add and Poll.
#include "Engine/net/HttpBackend.h"

#include <utility>

namespace vx {

HttpResponse HttpBackend::Perform(const HttpRequest& request, const HttpOptions& options) {
  constexpr uint64_t kId = 1;
  HttpResponse result;
  bool done = false;
  Add(kId, request, options);
  while (!done) {
    Poll(100, [&](uint64_t, HttpResponse response) {
      result = std::move(response);
      done = true;
    });
  }
  return result;
}

}  // namespace vx
