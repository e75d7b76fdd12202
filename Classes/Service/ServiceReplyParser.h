// ServiceReplyParser: reads the "Parameter" text of each kind of verified reply into plain
// values. A reply whose object lacks a member, or has one of another type or beyond the range
// of the field it fills, is refused whole, so a handler never reads a missing member and never
// stores half of a list.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The whole server profile (log-in, link keeping the server's data, refresh).
struct ProfileReply {
  std::string name;
  std::string ownRoles;
  uint16_t roleId = 0;
  std::string skill;
  int32_t exp = 0;
  int64_t money = 0;
  int32_t diamond = 0;
  int32_t allGames = 0;
  int32_t winGames = 0;
  int32_t allQAs = 0;
  int32_t winQAs = 0;
  int64_t winMoney = 0;
  uint16_t friends = 0;
  std::string extra;
};

// The summary of the profile a Facebook account has on the server.
struct FBIDReply {
  std::string fbObjId;
  int32_t level = 0;
  int64_t money = 0;
  int32_t diamond = 0;
  std::string ownRoles;
  int32_t allGames = 0;
  int32_t winGames = 0;
};

struct BoardRow {
  int32_t key = 0;
  std::string name;
  int32_t roleId = 0;
  int64_t value = 0;
};

struct EnemyRow {
  std::string name;
  int32_t level = 0;
  int32_t roleId = 0;
  int32_t buffScore = 0;
};

struct FriendRow {
  std::string fbId;
  std::string name;
  int32_t level = 0;
  int32_t roleId = 0;
  int32_t allGames = 0;
  int32_t winGames = 0;
  int64_t winMoney = 0;
};

class ServiceReplyParser {
 public:
  enum class Status {
    kOk,
    kParseFail,  // not JSON, or not the object or rows the call answers with
    kNotArray,   // a list call answered with JSON that is not an array
  };

  static Status Profile(const std::string& text, ProfileReply& out);
  static Status FBID(const std::string& text, FBIDReply& out);
  // {"ObjID", "FBObjID"} of a new account.
  static Status Account(const std::string& text, std::string& objId, std::string& fbObjId);
  // {"FBObjID"} of a link.
  static Status FBObjID(const std::string& text, std::string& fbObjId);
  // {"Result": n}: seconds of farm income, or the publication state.
  static Status ResultNumber(const std::string& text, int64_t& out);
  static Status Board(const std::string& text, std::vector<BoardRow>& out);
  static Status Enemies(const std::string& text, std::vector<EnemyRow>& out);
  static Status Friends(const std::string& text, std::vector<FriendRow>& out);
};
