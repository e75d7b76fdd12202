// PKCE secrets on libcrypto's generator and digest.
#include "Engine/platform/desktop/Pkce.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <vector>

namespace vx {

// Makes the random tokens and the challenge of a sign-in, both written as base64url by one encoder
// that takes three bytes at a time and leaves out the padding. A failure of libcrypto comes back
// as an empty string.
std::string Pkce::Base64Url(const unsigned char* data, size_t size) {
  static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
  std::string out;
  // Rounds up: 32 bytes give 130 / 3 = 43 characters.
  out.reserve((size * 4 + 2) / 3);
  for (size_t i = 0; i < size; i += 3) {
    const unsigned a = data[i];
    const unsigned b = i + 1 < size ? data[i + 1] : 0;
    const unsigned c = i + 2 < size ? data[i + 2] : 0;
    const unsigned triple = (a << 16) | (b << 8) | c;
    out += kAlphabet[(triple >> 18) & 63];
    out += kAlphabet[(triple >> 12) & 63];
    if (i + 1 < size) out += kAlphabet[(triple >> 6) & 63];
    if (i + 2 < size) out += kAlphabet[triple & 63];
  }
  return out;
}

std::string Pkce::RandomToken(size_t bytes) {
  std::vector<unsigned char> random(bytes);
  // RAND_bytes reports success as 1; a request for zero bytes counts as a failure.
  if (bytes == 0 || RAND_bytes(random.data(), static_cast<int>(bytes)) != 1) return {};
  return Base64Url(random.data(), random.size());
}

std::string Pkce::Challenge(const std::string& verifier) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned length = 0;
  if (EVP_Digest(verifier.data(), verifier.size(), digest, &length, EVP_sha256(), nullptr) != 1) return {};
  return Base64Url(digest, length);
}

}  // namespace vx
