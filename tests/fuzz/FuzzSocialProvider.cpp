// Fuzz target of what the desktop social backend reads from the provider and the browser: any
// bytes as a token reply, a user record, a list page (its elements as friends and as granted
// permissions), an error reply, and as the query of a redirect to the loopback listener.
#include <rapidjson/document.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "Engine/base/Log.h"
#include "Engine/net/UrlForm.h"
#include "Engine/platform/desktop/SocialReplies.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = [] {
    vx::LogSink::Get().SetConsole(false);
    return true;
  }();
  (void)quiet;
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string token;
  std::string why;
  vx::SocialReplies::ReadToken(text, token, why);
  vx::SocialUser user;
  vx::SocialReplies::ReadUser(text, user, why);
  vx::SocialReplies::ErrorMessage(text);
  rapidjson::Document doc;
  if (vx::SocialReplies::ParseObject(text, doc, why)) {
    const rapidjson::Value* list = nullptr;
    std::string next;
    if (vx::SocialReplies::ReadPage(doc, list, next, why)) vx::SocialReplies::ReadFriends(*list);
    vx::SocialReplies::ReadGranted(doc);
    vx::SocialReplies::Write(doc);
  }
  vx::UrlForm::Fields fields;
  if (vx::UrlForm::Decode(text, fields)) vx::UrlForm::Find(fields, "state");
  return 0;
}
