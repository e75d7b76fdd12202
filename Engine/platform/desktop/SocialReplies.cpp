// The social provider's replies, read defensively.
#include "Engine/platform/desktop/SocialReplies.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "Engine/base/BoundedJson.h"

namespace vx {
namespace {

// Turns reply text into checked values, and builds reply text in the provider's shape. Readers
// that take a body parse it through ParseObject into a document of their own and copy the strings
// out before it goes; readers that take a value leave the parsing to the caller. Both find members
// through Member and StringMember, so a wrong type or an overlong string reads as a failure
// instead of tripping a RapidJSON assertion. No state is kept between calls.
const rapidjson::Value* Member(const rapidjson::Value& object, const char* name) {
  if (!object.IsObject()) return nullptr;
  const auto it = object.FindMember(name);
  return it == object.MemberEnd() ? nullptr : &it->value;
}

// A string member of at most `limit` bytes, non-empty unless `mayBeEmpty`.
bool StringMember(const rapidjson::Value& object, const char* name, size_t limit, std::string& out,
                  bool mayBeEmpty = false) {
  // `out` is written only after the checks have passed, so a failed read leaves the caller's
  // string as it was.
  const rapidjson::Value* value = Member(object, name);
  if (value == nullptr || !value->IsString() || value->GetStringLength() > limit) return false;
  if (!mayBeEmpty && value->GetStringLength() == 0) return false;
  out.assign(value->GetString(), value->GetStringLength());
  return true;
}

bool VisibleAscii(const std::string& text) {
  // Spaces, line breaks and other control characters sort below '!' or above '~'. Bytes from 0x80
  // up fail whether char is signed (negative) or unsigned (above '~'). An empty string passes, so
  // ReadToken relies on StringMember to refuse it.
  for (const char c : text)
    if (c < '!' || c > '~') return false;
  return true;
}

}  // namespace

bool SocialReplies::ParseObject(const std::string& body, rapidjson::Document& doc, std::string& why) {
  if (body.size() > kMaxReplyBytes) {
    why = "reply larger than " + std::to_string(kMaxReplyBytes) + " bytes";
    return false;
  }
  const rapidjson::ParseResult parsed = BoundedJson::Parse(doc, body);
  if (parsed.IsError()) {
    why = "reply is not JSON (" + BoundedJson::Describe(parsed) + ")";
    return false;
  }
  if (!doc.IsObject()) {
    why = "reply is not a JSON object";
    return false;
  }
  return true;
}

bool SocialReplies::ReadToken(const std::string& body, std::string& token, std::string& why) {
  rapidjson::Document doc;
  if (!ParseObject(body, doc, why)) return false;
  if (!StringMember(doc, "access_token", kMaxToken, token) || !VisibleAscii(token)) {
    token.clear();
    why = "token reply without a usable access_token";
    return false;
  }
  return true;
}

bool SocialReplies::ReadUser(const std::string& body, SocialUser& user, std::string& why) {
  rapidjson::Document doc;
  if (!ParseObject(body, doc, why)) return false;
  if (!StringMember(doc, "id", kMaxId, user.id) || !StringMember(doc, "name", kMaxName, user.name, true)) {
    // The id may already be filled in when the name fails, so the whole record is reset.
    user = {};
    why = "user record without a string id and name";
    return false;
  }
  return true;
}

std::vector<std::string> SocialReplies::ReadGranted(const rapidjson::Value& doc) {
  std::vector<std::string> granted;
  const rapidjson::Value* data = Member(doc, "data");
  if (data == nullptr || !data->IsArray()) return granted;
  for (const auto& entry : data->GetArray()) {
    std::string name;
    std::string status;
    // An entry whose status is "declined" is skipped, and so is one that is not an object, since
    // Member finds nothing in it.
    if (granted.size() < kMaxItems && StringMember(entry, "permission", kMaxName, name) &&
        StringMember(entry, "status", kMaxName, status) && status == "granted")
      granted.push_back(name);
  }
  return granted;
}

bool SocialReplies::ReadPage(const rapidjson::Value& doc, const rapidjson::Value*& data, std::string& next,
                             std::string& why) {
  // Static because `data` may still point at it after the return. Otherwise `data` points into
  // `doc`, which the caller must keep alive while reading the page.
  static const rapidjson::Value kEmpty(rapidjson::kArrayType);
  data = Member(doc, "data");
  if (data == nullptr) data = &kEmpty;
  next.clear();
  if (!data->IsArray()) {
    why = "\"data\" is not an array";
    return false;
  }
  const rapidjson::Value* paging = Member(doc, "paging");
  const rapidjson::Value* link = paging == nullptr ? nullptr : Member(*paging, "next");
  // An empty link is accepted and reads like a missing one, while null or a number is an error. A
  // "paging" that is not an object has no member to find, so it also leaves `next` empty.
  if (link != nullptr && !StringMember(*paging, "next", kMaxUrl, next, true)) {
    why = "\"paging\" \"next\" is not a link";
    return false;
  }
  return true;
}

std::vector<SocialFriend> SocialReplies::ReadFriends(const rapidjson::Value& data) {
  std::vector<SocialFriend> friends;
  if (!data.IsArray()) return friends;
  for (const auto& entry : data.GetArray()) {
    SocialFriend person;
    if (friends.size() >= kMaxItems || !StringMember(entry, "id", kMaxId, person.id) ||
        !StringMember(entry, "name", kMaxName, person.name, true))
      continue;
    const rapidjson::Value* picture = Member(entry, "picture");
    const rapidjson::Value* pictureData = picture == nullptr ? nullptr : Member(*picture, "data");
    // A missing, empty or overlong link leaves pictureUrl empty and the friend is still kept.
    if (pictureData != nullptr) StringMember(*pictureData, "url", kMaxUrl, person.pictureUrl);
    friends.push_back(std::move(person));
  }
  return friends;
}

std::string SocialReplies::ErrorMessage(const std::string& body) {
  rapidjson::Document doc;
  std::string why;
  if (!ParseObject(body, doc, why)) return {};
  std::string message;
  const rapidjson::Value* error = Member(doc, "error");
  // The nested message is tried first, then the descriptive OAuth text before the short code:
  // {"error":"invalid_grant","error_description":"Code expired"} gives "Code expired".
  if (error != nullptr && error->IsObject() && StringMember(*error, "message", kMaxUrl, message))
    return message;
  if (StringMember(doc, "error_description", kMaxUrl, message)) return message;
  if (StringMember(doc, "error", kMaxName, message)) return message;
  return {};
}

std::string SocialReplies::ErrorJson(const std::string& message, const std::string& type, int code) {
  rapidjson::Document doc(rapidjson::kObjectType);
  auto& alloc = doc.GetAllocator();
  rapidjson::Value error(rapidjson::kObjectType);
  // The message and type are copied into the document's allocator; the member names are literals
  // and are only referenced.
  error.AddMember("message",
                  rapidjson::Value(message.c_str(), static_cast<rapidjson::SizeType>(message.size()), alloc),
                  alloc);
  error.AddMember(
      "type", rapidjson::Value(type.c_str(), static_cast<rapidjson::SizeType>(type.size()), alloc), alloc);
  error.AddMember("code", code, alloc);
  doc.AddMember("error", error, alloc);
  return Write(doc);
}

std::string SocialReplies::Write(const rapidjson::Value& value) {
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
  if (!BoundedJson::Write(value, writer)) return "{}";
  return {buffer.GetString(), buffer.GetSize()};
}

}  // namespace vx
