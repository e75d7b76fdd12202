// FriendPicture.
#include "UI/FriendPicture.h"

#include <cctype>
#include <utility>

#include "Base/MyDebug.h"
#include "Base/MySingleton.h"
#include "Engine/assets/Image.h"
#include "Engine/assets/Texture.h"
#include "Engine/net/HttpClient.h"

namespace FriendPicture {

namespace {

// Turns a link into a texture in stages, each of which can refuse. Fetch checks the link with
// IsFetchable and sends the request; its completion passes the body to Decode and gives the
// texture to the caller's callback. A failure after sending ends without a callback. Prefixes
// compared here must be lower case, because only the link's characters are lowered.
bool StartsWithNoCase(const std::string& text, const char* prefix) {
  size_t i = 0;
  for (; prefix[i] != '\0'; ++i) {
    if (i >= text.size() ||
        std::tolower(static_cast<unsigned char>(text[i])) != static_cast<unsigned char>(prefix[i]))
      return false;
  }
  return true;
}

}  // namespace

bool IsFetchable(const std::string& url) {
  size_t rest = 0;
  if (StartsWithNoCase(url, "https://")) {
    rest = 8;
  } else if (StartsWithNoCase(url, "http://")) {
    rest = 7;
  } else {
    return false;
  }
  if (url.size() <= rest || url[rest] == '/') return false;
  // Spaces, line breaks and other control characters are refused; the unsigned cast lets bytes
  // from 0x80 up pass.
  for (const char c : url)
    if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f) return false;
  return true;
}

bool Fetch(const std::string& url, const std::string& tag, const std::shared_ptr<const void>& owner,
           Done done) {
  if (!IsFetchable(url)) {
    MySingleton<MyDebug>::GetInstance()->Log(eLogUI, "FriendPicture::Fetch %s: not an http(s) link",
                                             tag.c_str());
    return false;
  }
  vx::HttpRequest request;
  request.method = vx::HttpRequest::Method::kGet;
  request.url = url;
  request.tag = tag;
  request.SetOwner(owner);
  request.completion = [done = std::move(done)](const vx::HttpResponse& response) {
    if (!response.succeeded) return;
    // This reference ends with the completion, so a receiver that keeps the texture must hold its
    // own.
    vx::RefPtr<vx::Texture> texture = Decode(response.tag, response.body.data(), response.body.size());
    if (texture.get() != nullptr) done(response.tag, texture.get());
  };
  vx::HttpClient::Get().Send(std::move(request));
  return true;
}

vx::RefPtr<vx::Texture> Decode(const std::string& tag, const unsigned char* bytes, size_t size) {
  // Checked first, so an oversized body never reaches the image decoder.
  if (size > kMaxBytes) {
    MySingleton<MyDebug>::GetInstance()->Log(eLogUI, "FriendPicture::Decode %s: %zu bytes is too large",
                                             tag.c_str(), size);
    return nullptr;
  }
  vx::Image image;
  if (!image.Decode(bytes, size, "friend picture " + tag, kMaxSide)) return nullptr;
  return vx::Texture::Create(std::move(image), "friend:" + tag);
}

}  // namespace FriendPicture
