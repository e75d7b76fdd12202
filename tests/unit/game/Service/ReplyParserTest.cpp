// Reply parameters: every member is type-checked before it is read, and a list with one bad
// row is refused whole.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Service/ServiceReplyParser.h"

namespace {

using Status = ServiceReplyParser::Status;

// The one valid profile from which the broken ones are made. Money is 5000000000, above what 32
// bits can hold, so reading it back also proves a 64-bit field.
const std::string kProfile =
    R"({"Name":"Ana","OwnRoles":"0110","RoleID":2,"Skill":"1213111","EXP":3400,"Money":5000000000,)"
    R"("Diamond":42,"AllGames":180,"WinGames":77,"AllQAs":2700,"WinQAs":1900,"WinMoney":98000,"Friends":6,)"
    R"("Extra":"{\"a\":true}"})";

// Works on a copy and changes the first match only. `from` must occur in the text: otherwise find
// gives npos and replace throws, so a mistyped case fails instead of testing the unchanged
// profile.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
  text.replace(text.find(from), from.size(), to);
  return text;
}

TEST(ReplyParser, ProfileReadsEveryMemberAndRefusesAnyBrokenOne) {
  ProfileReply profile;
  ASSERT_EQ(ServiceReplyParser::Profile(kProfile, profile), Status::kOk);
  EXPECT_EQ(profile.name, "Ana");
  EXPECT_EQ(profile.roleId, 2);
  EXPECT_EQ(profile.money, 5000000000);
  EXPECT_EQ(profile.friends, 6);
  // Extra is JSON inside a string: the parser removes the escaping but hands the inner text on
  // unparsed.
  EXPECT_EQ(profile.extra, R"({"a":true})");

  // Each altered profile breaks a single rule, so a refusal points to that rule. 3000000000 would
  // still fit an unsigned 32-bit field but not a signed one, and the 300 nested brackets are
  // properly closed, so depth alone refuses them.
  const std::string broken[] = {
      Replace(kProfile, R"(,"Friends":6)", ""),                      // missing
      Replace(kProfile, R"("Money":5000000000)", R"("Money":"5")"),  // wrong type
      Replace(kProfile, R"("EXP":3400)", R"("EXP":3000000000)"),     // beyond 32 bits
      Replace(kProfile, R"("RoleID":2)", R"("RoleID":70000)"),       // beyond the 16-bit field
      Replace(kProfile, R"("Friends":6)", R"("Friends":-1)"),
      Replace(kProfile, R"("Name":"Ana")", R"("Name":null)"),
      "[1]",
      "{\"Name\":",
      "",
      // Nested deeper than any reply: refused before it can exhaust the stack.
      Replace(kProfile, R"("Name":"Ana")", R"("Name":)" + std::string(300, '[') + std::string(300, ']')),
      std::string(200000, '['),
  };
  for (const std::string& text : broken) {
    // A fresh object for each text shows that the output is written only after everything has been
    // read; a half-filled profile would have lost "kept".
    ProfileReply untouched;
    untouched.name = "kept";
    EXPECT_EQ(ServiceReplyParser::Profile(text, untouched), Status::kParseFail) << text;
    EXPECT_EQ(untouched.name, "kept");
  }
}

TEST(ReplyParser, SmallObjects) {
  FBIDReply found;
  EXPECT_EQ(
      ServiceReplyParser::FBID(
          R"({"FBObjID":"fbo-1","LV":7,"Money":900,"Diamond":3,"OwnRoles":"0101","AllGames":9,"WinGames":4})",
          found),
      Status::kOk);
  EXPECT_EQ(found.fbObjId, "fbo-1");
  EXPECT_EQ(found.winGames, 4);
  // The two members present are fine; the missing ones are enough to refuse the object.
  EXPECT_EQ(ServiceReplyParser::FBID(R"({"FBObjID":"fbo-1","LV":7})", found), Status::kParseFail);

  std::string objId, fbObjId;
  // An empty FBObjID is accepted, as only presence and type are checked. The number in ObjID below
  // is refused and not converted to text.
  EXPECT_EQ(ServiceReplyParser::Account(R"({"ObjID":"acc-1","FBObjID":""})", objId, fbObjId), Status::kOk);
  EXPECT_EQ(objId, "acc-1");
  EXPECT_EQ(ServiceReplyParser::Account(R"({"ObjID":1,"FBObjID":""})", objId, fbObjId), Status::kParseFail);
  EXPECT_EQ(ServiceReplyParser::FBObjID(R"({"FBObjID":"fbo-2"})", fbObjId), Status::kOk);
  EXPECT_EQ(fbObjId, "fbo-2");

  int64_t seconds = 0;
  // 8589934592 is 2 to the power 33, so it needs the 64-bit result. A fraction such as 1.5 is
  // refused, not rounded.
  EXPECT_EQ(ServiceReplyParser::ResultNumber(R"({"Result":8589934592})", seconds), Status::kOk);
  EXPECT_EQ(seconds, 8589934592);
  EXPECT_EQ(ServiceReplyParser::ResultNumber(R"({"Result":1.5})", seconds), Status::kParseFail);
}

TEST(ReplyParser, RowsAreReadAllOrNothing) {
  std::vector<BoardRow> board;
  // Rows are plain arrays whose meaning lies in the position: key first, name second, value last.
  // They keep the order of the reply and are not sorted by key.
  ASSERT_EQ(ServiceReplyParser::Board(R"([[4,"",0,7],[1,"Top",2,9000000000]])", board), Status::kOk);
  ASSERT_EQ(board.size(), 2u);
  EXPECT_EQ(board[0].key, 4);
  EXPECT_EQ(board[1].name, "Top");
  EXPECT_EQ(board[1].value, 9000000000);

  struct Case {
    const char* text;
    Status expected;
  };
  // kNotArray means readable JSON whose root is no array. kParseFail covers the rest: a row of
  // three members, a number as the name, a row that is no array, and text cut short.
  const Case cases[] = {
      {R"({"rows":[]})", Status::kNotArray},
      {R"("text")", Status::kNotArray},
      {R"([[4,"",0,7],[1,"Top",2]])", Status::kParseFail},
      {R"([[4,"",0,7],[1,2,2,5]])", Status::kParseFail},
      {R"([[4,"",0,7],7])", Status::kParseFail},
      {R"([[4,"",0,7)", Status::kParseFail},
  };
  for (const Case& c : cases) {
    // Starts with the two good rows. Several texts begin with a valid row, so a size other than 2
    // would show that rows were stored before the whole list had been checked.
    std::vector<BoardRow> kept = board;
    EXPECT_EQ(ServiceReplyParser::Board(c.text, kept), c.expected) << c.text;
    EXPECT_EQ(kept.size(), 2u) << c.text;
  }

  std::vector<EnemyRow> enemies;
  // The parser passes all 20 characters on; the cut to 16 happens later, when the service stores
  // the opponent.
  ASSERT_EQ(ServiceReplyParser::Enemies(R"([["Twenty characters!!!",3,2,15]])", enemies), Status::kOk);
  EXPECT_EQ(enemies[0].name, "Twenty characters!!!");
  EXPECT_EQ(enemies[0].buffScore, 15);
  // A level written as "3" is text and not a number, so it is refused without conversion.
  EXPECT_EQ(ServiceReplyParser::Enemies(R"([["Bo","3",2,15]])", enemies), Status::kParseFail);

  std::vector<FriendRow> friends;
  ASSERT_EQ(ServiceReplyParser::Friends(R"([["fb1","Bo",3,2,0,0,0],["fb2","Cy",9,1,40,21,70000]])", friends),
            Status::kOk);
  EXPECT_EQ(friends[1].fbId, "fb2");
  EXPECT_EQ(friends[1].winMoney, 70000);
  // A friend's row needs seven members; this one stops at six, without the winMoney at the end.
  EXPECT_EQ(ServiceReplyParser::Friends(R"([["fb1","Bo",3,2,0,0]])", friends), Status::kParseFail);
}

}  // namespace
