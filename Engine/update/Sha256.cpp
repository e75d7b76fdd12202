// Sha256 on libcrypto's digest interface.
#include "Engine/update/Sha256.h"

#include <openssl/evp.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace vx {

namespace {

// Lets unique_ptr free the context on every early return of FileHex.
struct ContextFree {
  void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};

std::string ToHex(const unsigned char* digest, unsigned size) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(size_t{size} * 2);
  for (unsigned i = 0; i < size; ++i) {
    // The high half of the byte comes first: 0xAF gives 10 and then 15, written "af". The 32 bytes
    // of a SHA-256 thus make 64 digits.
    hex += kDigits[digest[i] >> 4];
    hex += kDigits[digest[i] & 15];
  }
  return hex;
}

}  // namespace

std::string Sha256::Hex(const void* data, size_t size) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned length = 0;
  // Failure gives an empty string, which cannot equal a checksum from a parsed manifest, as those
  // have 64 digits.
  if (EVP_Digest(data, size, digest, &length, EVP_sha256(), nullptr) != 1) return {};
  return ToHex(digest, length);
}

bool Sha256::FileHex(const std::string& path, std::string& out) {
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
  std::unique_ptr<EVP_MD_CTX, ContextFree> context(EVP_MD_CTX_new());
  if (file == nullptr || context == nullptr || EVP_DigestInit_ex(context.get(), EVP_sha256(), nullptr) != 1)
    return false;
  // Reading in pieces of 64 KiB keeps memory use the same for a file of any size.
  std::vector<unsigned char> buffer(size_t{64} * 1024);
  size_t read = 0;
  while ((read = std::fread(buffer.data(), 1, buffer.size(), file.get())) > 0)
    if (EVP_DigestUpdate(context.get(), buffer.data(), read) != 1) return false;
  // fread returns 0 at the end of the file and also on an error; without this test a partly read
  // file would yield a checksum of its first part. The output is left untouched on failure.
  if (std::ferror(file.get()) != 0) return false;
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned length = 0;
  if (EVP_DigestFinal_ex(context.get(), digest, &length) != 1) return false;
  out = ToHex(digest, length);
  return true;
}

}  // namespace vx
