// The stored social login on POSIX files.
#include "Engine/platform/desktop/TokenStore.h"

#include <fcntl.h>
#include <rapidjson/document.h>
#include <sys/stat.h>
#include <unistd.h>

#include "Engine/base/FileWrite.h"
#include "Engine/base/Log.h"
#include "Engine/platform/desktop/SocialReplies.h"

namespace vx {
namespace {

// Keeps one login on disk as a small JSON object, which Save builds from the struct and Load reads
// back under the length limits used for network replies. The two must agree on the member names,
// or a saved login no longer loads. ReadString needs `doc` to be an object already, which Load
// ensures by calling ParseObject first.
bool ReadString(const rapidjson::Value& doc, const char* name, size_t limit, std::string& out) {
  const auto it = doc.FindMember(name);
  if (it == doc.MemberEnd() || !it->value.IsString() || it->value.GetStringLength() > limit) return false;
  out.assign(it->value.GetString(), it->value.GetStringLength());
  return true;
}

rapidjson::Value Text(const std::string& text, rapidjson::Document::AllocatorType& alloc) {
  return rapidjson::Value(text.c_str(), static_cast<rapidjson::SizeType>(text.size()), alloc);
}

}  // namespace

bool TokenStore::Load(StoredSocialLogin& login) const {
  login = {};
  // O_NOFOLLOW makes a symbolic link at the end of the path fail to open; like any failed open,
  // that returns without a log line.
  const int fd = open(path_.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat info {};
  std::string text;
  // The checks use the open descriptor, so they describe the very file that is read. A file over
  // 65536 bytes leaves `text` empty, which ParseObject then refuses.
  if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size >= 0 &&
      static_cast<size_t>(info.st_size) <= kMaxFileBytes) {
    text.resize(static_cast<size_t>(info.st_size));
    const ssize_t n = read(fd, text.data(), text.size());
    text.resize(n < 0 ? 0 : static_cast<size_t>(n));
  }
  close(fd);
  rapidjson::Document doc;
  std::string why;
  // Filled apart from `login`, so a failure part way leaves the caller's copy empty. The name
  // hides the read() function from here on.
  StoredSocialLogin read;
  if (!SocialReplies::ParseObject(text, doc, why) ||
      !ReadString(doc, "userId", SocialReplies::kMaxId, read.userId) || read.userId.empty() ||
      !ReadString(doc, "name", SocialReplies::kMaxName, read.name) ||
      !ReadString(doc, "accessToken", SocialReplies::kMaxToken, read.accessToken) ||
      read.accessToken.empty()) {
    EngineLog(LogPriority::kWarn, "TokenStore: %s holds no usable login; signing in again", path_.c_str());
    return false;
  }
  const auto granted = doc.FindMember("granted");
  // Optional, unlike the members above: without a list the login still loads, with no permissions.
  if (granted != doc.MemberEnd() && granted->value.IsArray()) {
    for (const auto& entry : granted->value.GetArray()) {
      if (entry.IsString() && entry.GetStringLength() <= SocialReplies::kMaxName)
        read.granted.emplace_back(entry.GetString());
    }
  }
  login = std::move(read);
  return true;
}

bool TokenStore::Save(const StoredSocialLogin& login) const {
  rapidjson::Document doc(rapidjson::kObjectType);
  auto& alloc = doc.GetAllocator();
  doc.AddMember("userId", Text(login.userId, alloc), alloc);
  doc.AddMember("name", Text(login.name, alloc), alloc);
  doc.AddMember("accessToken", Text(login.accessToken, alloc), alloc);
  rapidjson::Value granted(rapidjson::kArrayType);
  for (const std::string& permission : login.granted) granted.PushBack(Text(permission, alloc), alloc);
  doc.AddMember("granted", granted, alloc);
  const std::string text = SocialReplies::Write(doc);
  FileWrite::Options options;
  options.ownerOnly = true;
  if (FileWrite::WriteWhole(path_, text.data(), text.size(), options)) return true;
  EngineLog(LogPriority::kError, "TokenStore cannot save %s", path_.c_str());
  return false;
}

void TokenStore::Clear() const {
  unlink(path_.c_str());
}

}  // namespace vx
