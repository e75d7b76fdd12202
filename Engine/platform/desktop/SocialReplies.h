// SocialReplies: reads what the social provider answers. Every reply is outside input: it is
// size-bounded before it is parsed, depth-bounded while it is parsed (BoundedJson), and every
// member is type- and length-checked before it is used; a reply that fails a check is refused
// with a reason, never half-read.
#pragma once

#include <rapidjson/document.h>

#include <cstddef>
#include <string>
#include <vector>

#include "Engine/platform/SocialPlugin.h"

namespace vx {

class SocialReplies {
 public:
  static constexpr size_t kMaxReplyBytes = 1u << 20;  // one reply (one page of a list)
  static constexpr size_t kMaxItems = 5000;           // elements of a list, over all its pages
  static constexpr size_t kMaxPages = 50;
  static constexpr size_t kMaxToken = 4096;
  static constexpr size_t kMaxId = 128;
  static constexpr size_t kMaxName = 256;
  static constexpr size_t kMaxUrl = 2048;

  // Parses a reply that must be a JSON object; false with `why` otherwise.
  static bool ParseObject(const std::string& body, rapidjson::Document& doc, std::string& why);
  // The access token of a token-endpoint reply (visible ASCII, at most kMaxToken).
  static bool ReadToken(const std::string& body, std::string& token, std::string& why);
  // The "id" and "name" of a user record.
  static bool ReadUser(const std::string& body, SocialUser& user, std::string& why);
  // The permissions whose status is "granted" in a permissions list (other entries skipped).
  static std::vector<std::string> ReadGranted(const rapidjson::Value& doc);
  // One page of a list: its "data" array (missing reads as empty) and "paging" → "next" (empty
  // when there is none); false when "data" or "next" has the wrong type.
  static bool ReadPage(const rapidjson::Value& doc, const rapidjson::Value*& data, std::string& next,
                       std::string& why);
  // The friends of a "data" array with a string id and name (picture link optional).
  static std::vector<SocialFriend> ReadFriends(const rapidjson::Value& data);
  // The provider's error description in a reply (OAuth's or the graph's shape), or empty.
  static std::string ErrorMessage(const std::string& body);
  // {"error":{"message":message,"type":type,"code":code}}, for replies the plug-in makes itself.
  static std::string ErrorJson(const std::string& message, const std::string& type, int code);
  // The document as JSON text.
  static std::string Write(const rapidjson::Value& value);
};

}  // namespace vx
