// Pkce: the secrets of one OAuth authorisation as a native app makes them: a random code
// verifier kept by the app, its S256 challenge sent with the authorise request, and a random
// state that the redirect must bring back.
#pragma once

#include <cstddef>
#include <string>

namespace vx {

class Pkce {
 public:
  // `bytes` random bytes from the system's generator, as unpadded base64url (empty when the
  // generator fails, which callers treat as a failed sign-in).
  static std::string RandomToken(size_t bytes);
  // base64url(SHA-256(verifier)), unpadded.
  static std::string Challenge(const std::string& verifier);
  static std::string Base64Url(const unsigned char* data, size_t size);
};

}  // namespace vx
