// TokenStore: the signed-in social account kept between runs, in the writable directory as
// "social-token.json", readable by its owner only (0600). A save goes through FileWrite (a
// temporary file of the same mode, flushed and renamed over the old one), so a crash leaves the
// old login or the new one, never half of either. The token is never logged.
#pragma once

#include <string>
#include <vector>

namespace vx {

struct StoredSocialLogin {
  std::string userId;
  std::string name;
  std::string accessToken;
  std::vector<std::string> granted;
};

class TokenStore {
 public:
  static constexpr const char* kFileName = "social-token.json";
  static constexpr size_t kMaxFileBytes = size_t{64} * 1024;

  explicit TokenStore(std::string path) : path_(std::move(path)) {}

  // False (quietly when there is no file) when nothing usable is stored.
  bool Load(StoredSocialLogin& login) const;
  bool Save(const StoredSocialLogin& login) const;
  void Clear() const;
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace vx
