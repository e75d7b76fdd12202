// HttpRequest: one GET or POST handed to the HTTP client, with the tag that names it in logs
// and the completion that runs on the game thread.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Engine/net/HttpResponse.h"

namespace vx {

struct HttpRequest {
  enum class Method { kGet, kPost };
  using Completion = std::function<void(const HttpResponse&)>;
  // The bytes of the answer's body received so far.
  using Progress = std::function<void(uint64_t received)>;

  Method method = Method::kGet;
  std::string url;
  std::string tag;
  std::vector<unsigned char> body;  // sent as is with POST
  // Extra headers, as (name, value); a name or value holding a line break, or a name that is
  // not a token, is refused (the request fails) so that no caller text can add a header.
  std::vector<std::pair<std::string, std::string>> headers;
  // Follow redirects (a few, to http or https only); otherwise a redirect is the answer.
  bool followRedirects = false;
  // Requests with the same non-empty lane run one after another, in the order they were sent,
  // so that reports reach the server in the order they were made; the others run at once.
  std::string lane;
  Completion completion;
  // When set, reports the body as it arrives (every 64 KiB or so), on the game thread and under
  // the same owner rule as the completion, always before the completion.
  Progress progress;
  // When set, the completion runs only while this handle's object is alive, so a reply that
  // arrives after its owner was destroyed is dropped instead of calling into freed memory.
  std::weak_ptr<const void> owner;
  bool hasOwner = false;

  // Whether every extra header has a token for a name and a value without line breaks or NULs.
  bool HeadersAreSafe() const {
    auto token = [](char c) {
      return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
             c == '_';
    };
    for (const auto& [name, value] : headers) {
      if (name.empty()) return false;
      for (const char c : name)
        if (!token(c)) return false;
      for (const char c : value)
        if (c == '\r' || c == '\n' || c == '\0') return false;
    }
    return true;
  }

  // Ties the completion to `handle`'s lifetime.
  void SetOwner(const std::shared_ptr<const void>& handle) {
    owner = handle;
    hasOwner = true;
  }
};

}  // namespace vx
