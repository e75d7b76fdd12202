// Reading reply parameters with a type check before every read.
#include "Service/ServiceReplyParser.h"

#include <rapidjson/document.h>

#include <cstdint>
#include <initializer_list>
#include <utility>

#include "Engine/base/BoundedJson.h"

namespace {

using Status = ServiceReplyParser::Status;

// Both ReadObject and ReadRows parse through here, so they refuse malformed text in the same way.
bool ParseText(const std::string& text, rapidjson::Document& document) {
  return !vx::BoundedJson::Parse(document, text).IsError();
}

// A missing key becomes a null pointer, which every Read overload refuses just like a wrong type.
// The pointer leads into the document and must not outlive it.
const rapidjson::Value* Member(const rapidjson::Value& object, const char* key) {
  const auto member = object.FindMember(key);
  return member == object.MemberEnd() ? nullptr : &member->value;
}

// Copies by length, so a zero character inside the string does not cut it short. The copy is
// needed because the parsed document is gone once the reader returns.
bool Read(const rapidjson::Value* value, std::string& out) {
  if (value == nullptr || !value->IsString()) return false;
  out.assign(value->GetString(), value->GetStringLength());
  return true;
}

// IsInt holds only for whole numbers that fit 32 bits: 2147483648 and 1.0 are both refused, not
// converted.
bool Read(const rapidjson::Value* value, int32_t& out) {
  if (value == nullptr || !value->IsInt()) return false;
  out = value->GetInt();
  return true;
}

// Small whole numbers pass here as well, so a money value of 5 needs no special form, while 5.0 is
// refused.
bool Read(const rapidjson::Value* value, int64_t& out) {
  if (value == nullptr || !value->IsInt64()) return false;
  out = value->GetInt64();
  return true;
}

// Read as a 32-bit integer first and then range-checked, so 65535 passes while 65536 and -1 are
// refused instead of wrapping in the cast.
bool Read(const rapidjson::Value* value, uint16_t& out) {
  if (value == nullptr || !value->IsInt() || value->GetInt() < 0 || value->GetInt() > UINT16_MAX)
    return false;
  out = static_cast<uint16_t>(value->GetInt());
  return true;
}

// Reads the members of an object reply in the order of `keys`, one field per key.
template <typename... Fields>
Status ReadObject(const std::string& text, std::initializer_list<const char*> keys, Fields&... fields) {
  rapidjson::Document parsed;
  if (!ParseText(text, parsed) || !parsed.IsObject()) return Status::kParseFail;
  const rapidjson::Value& object = parsed;
  const char* const* key = keys.begin();
  // The fold runs left to right and stops at the first failure, so the first key goes with the
  // first field and so on. There must be at least as many keys as fields, which the compiler does
  // not check. Fields before a failure are already overwritten, which is why the callers pass
  // local values.
  const bool ok = (Read(Member(object, *key++), fields) && ...);
  return ok ? Status::kOk : Status::kParseFail;
}

// Reads a list reply whose rows are arrays of exactly the given fields, all or nothing.
template <typename Row, typename RowReader>
Status ReadRows(const std::string& text, size_t width, std::vector<Row>& out, RowReader readRow) {
  rapidjson::Document parsed;
  if (!ParseText(text, parsed)) return Status::kParseFail;
  // Told apart from a parse failure: {"Result":1} gives kNotArray here, while broken text has
  // already given kParseFail.
  if (!parsed.IsArray()) return Status::kNotArray;
  std::vector<Row> rows;
  rows.reserve(parsed.Size());
  for (const rapidjson::Value& cells : std::as_const(parsed).GetArray()) {
    // The row readers index cells up to width - 1 with no check of their own, so a shorter row has
    // to be refused before they run.
    if (!cells.IsArray() || cells.Size() < width) return Status::kParseFail;
    Row row;
    if (!readRow(cells, row)) return Status::kParseFail;
    rows.push_back(std::move(row));
  }
  // Reached only when every row was read, so one bad row leaves the caller's list as it was. An
  // empty array is a success and empties the list.
  out = std::move(rows);
  return Status::kOk;
}

}  // namespace

Status ServiceReplyParser::Profile(const std::string& text, ProfileReply& out) {
  ProfileReply r;
  // Keys and fields are paired by position alone. A new member must go into both lists at the same
  // place; swapping two of the same type, such as AllGames and WinGames, would compile and mix up
  // the values.
  const Status status =
      ReadObject(text,
                 {"Name", "OwnRoles", "RoleID", "Skill", "EXP", "Money", "Diamond", "AllGames", "WinGames",
                  "AllQAs", "WinQAs", "WinMoney", "Friends", "Extra"},
                 r.name, r.ownRoles, r.roleId, r.skill, r.exp, r.money, r.diamond, r.allGames, r.winGames,
                 r.allQAs, r.winQAs, r.winMoney, r.friends, r.extra);
  if (status == Status::kOk) out = std::move(r);
  return status;
}

Status ServiceReplyParser::FBID(const std::string& text, FBIDReply& out) {
  FBIDReply r;
  const Status status =
      ReadObject(text, {"FBObjID", "LV", "Money", "Diamond", "OwnRoles", "AllGames", "WinGames"}, r.fbObjId,
                 r.level, r.money, r.diamond, r.ownRoles, r.allGames, r.winGames);
  // The caller's summary changes only on success; after a failure it still holds what it had
  // before.
  if (status == Status::kOk) out = std::move(r);
  return status;
}

Status ServiceReplyParser::Account(const std::string& text, std::string& objId, std::string& fbObjId) {
  std::string account, facebook;
  const Status status = ReadObject(text, {"ObjID", "FBObjID"}, account, facebook);
  // Both ids are replaced together or not at all, so an account reply with only one of them
  // changes neither.
  if (status == Status::kOk) {
    objId = std::move(account);
    fbObjId = std::move(facebook);
  }
  return status;
}

Status ServiceReplyParser::FBObjID(const std::string& text, std::string& fbObjId) {
  std::string facebook;
  const Status status = ReadObject(text, {"FBObjID"}, facebook);
  if (status == Status::kOk) fbObjId = std::move(facebook);
  return status;
}

// Read as 64 bits whatever the call means by the number; the caller has to judge its range.
Status ServiceReplyParser::ResultNumber(const std::string& text, int64_t& out) {
  int64_t value = 0;
  const Status status = ReadObject(text, {"Result"}, value);
  if (status == Status::kOk) out = value;
  return status;
}

// Cells have no names, so their order is the format: key, name, role id, value. The width of 4 is
// what permits reading c[3].
Status ServiceReplyParser::Board(const std::string& text, std::vector<BoardRow>& out) {
  return ReadRows(text, 4, out, [](const rapidjson::Value& c, BoardRow& row) {
    return Read(&c[0], row.key) && Read(&c[1], row.name) && Read(&c[2], row.roleId) && Read(&c[3], row.value);
  });
}

// Here the name comes first and the level second, unlike a board row, so the two readers cannot be
// exchanged.
Status ServiceReplyParser::Enemies(const std::string& text, std::vector<EnemyRow>& out) {
  return ReadRows(text, 4, out, [](const rapidjson::Value& c, EnemyRow& row) {
    return Read(&c[0], row.name) && Read(&c[1], row.level) && Read(&c[2], row.roleId) &&
           Read(&c[3], row.buffScore);
  });
}

// Seven cells, the last a 64-bit amount. A field added to the row needs a further Read and a
// larger width together.
Status ServiceReplyParser::Friends(const std::string& text, std::vector<FriendRow>& out) {
  return ReadRows(text, 7, out, [](const rapidjson::Value& c, FriendRow& row) {
    return Read(&c[0], row.fbId) && Read(&c[1], row.name) && Read(&c[2], row.level) &&
           Read(&c[3], row.roleId) && Read(&c[4], row.allGames) && Read(&c[5], row.winGames) &&
           Read(&c[6], row.winMoney);
  });
}
