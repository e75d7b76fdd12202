// HttpOptions: the limits and trust settings every transfer of the HTTP client uses.
#pragma once

#include <cstddef>
#include <string>

namespace vx {

struct HttpOptions {
  long connectTimeoutMs = 5000;    // a dead address becomes a failure this soon
  long totalTimeoutMs = 15000;     // a silent or slow server becomes a failure this soon
  size_t maxBodyBytes = 8u << 20;  // larger answers are cut off and reported as failures
  // Extra trust anchor (PEM) for a local server; peer and host verification stay on either way.
  std::string caFile;
};

}  // namespace vx
