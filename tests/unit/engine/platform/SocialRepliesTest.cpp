// What the desktop social backend reads and keeps: hostile provider replies, the stored login,
// the query and form text, and the PKCE challenge.
#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "Engine/base/FileWrite.h"
#include "Engine/net/UrlForm.h"
#include "Engine/platform/desktop/Pkce.h"
#include "Engine/platform/desktop/SocialGraph.h"
#include "Engine/platform/desktop/SocialReplies.h"
#include "Engine/platform/desktop/TokenStore.h"
#include "support/TempDir.h"

namespace {

using vx::SocialReplies;

// Checks the parts under the desktop social backend one by one, without a server: reply readers,
// path cleaning, the token file, form text and PKCE. Most tests feed literal text to static
// functions and look at both the result and what a failure leaves in the output arguments; the
// token store works on real files in a temporary directory. Nested supplies the deep input by
// writing all opening brackets before the closing ones, so Nested(2) is "[[]]", valid JSON at any
// depth.
std::string Nested(size_t levels) {
  return std::string(levels, '[') + std::string(levels, ']');
}

TEST(SocialReplies, HostileTokenAndUserRepliesAreRefusedWithAReason) {
  // The filler alone is as long as the limit, so the text around it takes the body past it.
  const std::string huge = R"({"access_token":")" + std::string(SocialReplies::kMaxReplyBytes, 'a') + "\"}";
  // The token in here is fine and the brackets balance; a reader that recursed for each of the
  // 100,000 levels could run out of stack.
  const std::string deep = R"({"access_token":"t","x":)" + Nested(100000) + "}";
  struct Case {
    const char* what;
    std::string body;
  };
  // The line break case holds the escapes \r and \n, which become real control characters only
  // once the JSON is parsed, so the check has to look at the parsed token.
  const Case tokens[] = {
      {"too big", huge},
      {"too deep", deep},
      {"not JSON", "<html>"},
      {"not an object", R"(["tok"])"},
      {"number", R"({"access_token":42})"},
      {"empty", R"({"access_token":""})"},
      {"line break", "{\"access_token\":\"a\\r\\nX-Evil: 1\"}"},
      {"too long", R"({"access_token":")" + std::string(SocialReplies::kMaxToken + 1, 'a') + "\"}"},
  };
  for (const Case& c : tokens) {
    std::string token = "before";
    std::string why;
    EXPECT_FALSE(SocialReplies::ReadToken(c.body, token, why)) << c.what;
    // A refused reply may clear the output or leave it alone, but must not leave part of the
    // refused token in it.
    EXPECT_TRUE(token.empty() || token == "before") << c.what;
    EXPECT_FALSE(why.empty()) << c.what;
  }
  const Case users[] = {
      {"id number", R"({"id":7,"name":"A"})"},
      {"name array", R"({"id":"7","name":["A"]})"},
      {"no id", R"({"name":"A"})"},
      {"id too long", R"({"id":")" + std::string(SocialReplies::kMaxId + 1, '1') + R"(","name":"A"})"},
  };
  for (const Case& c : users) {
    vx::SocialUser user;
    std::string why;
    EXPECT_FALSE(SocialReplies::ReadUser(c.body, user, why)) << c.what;
    // The id stays empty even where it was valid and the name was at fault, so no half-read user
    // gets out.
    EXPECT_TRUE(user.id.empty()) << c.what;
  }
  std::string token;
  std::string why;
  // Members the reader has no use for, such as token_type, do not spoil a good reply.
  EXPECT_TRUE(SocialReplies::ReadToken(R"({"access_token":"abc.def","token_type":"bearer"})", token, why));
  EXPECT_EQ(token, "abc.def");
}

TEST(SocialReplies, ListsKeepOnlyWellTypedEntries) {
  rapidjson::Document permissions;
  permissions.Parse(R"({"data":[{"permission":"public_profile","status":"granted"},
      {"permission":"user_friends","status":"declined"},{"permission":5,"status":"granted"},
      "publish_actions",{"permission":"publish_actions","status":"granted"}]})");
  // The declined entry, the numeric permission and the bare string fall out, and the rest keep the
  // order of the reply.
  EXPECT_EQ(SocialReplies::ReadGranted(permissions),
            (std::vector<std::string>{"public_profile", "publish_actions"}));

  rapidjson::Document friends;
  friends.Parse(R"([{"id":"1","name":"Ann","picture":{"data":{"url":"http://x/1.png"}}},
      {"id":2,"name":"Bad id"},{"id":"3","name":"No picture"},{"id":"4","name":"Odd picture","picture":{"data":7}},
      {"id":"5","name":"Url number","picture":{"data":{"url":5}}},"nobody",null])");
  const std::vector<vx::SocialFriend> read = SocialReplies::ReadFriends(friends);
  // Seven entries go in; the numeric id, the string and the null are dropped. A missing or
  // malformed picture costs only the URL, so the friends with ids 3, 4 and 5 stay at indexes 1 to
  // 3.
  ASSERT_EQ(read.size(), 4u);
  EXPECT_EQ(read[0].pictureUrl, "http://x/1.png");
  EXPECT_EQ(read[1].id, "3");
  EXPECT_TRUE(read[2].pictureUrl.empty());
  EXPECT_TRUE(read[3].pictureUrl.empty());

  const char* pages[] = {R"({"data":{"id":"1"}})", R"({"data":[],"paging":{"next":7}})"};
  for (const char* text : pages) {
    rapidjson::Document doc;
    doc.Parse(text);
    const rapidjson::Value* data = nullptr;
    std::string next;
    std::string why;
    // In the second page the list itself is fine, but a next link of the wrong type fails the
    // page, so a cut-off list cannot pass for a complete one.
    EXPECT_FALSE(SocialReplies::ReadPage(doc, data, next, why)) << text;
  }
}

TEST(SocialReplies, ErrorsAreReadInEitherShapeAndMadeInTheGraphShape) {
  EXPECT_EQ(SocialReplies::ErrorMessage(R"({"error":{"message":"Invalid OAuth access token.","code":190}})"),
            "Invalid OAuth access token.");
  EXPECT_EQ(SocialReplies::ErrorMessage(R"({"error":"invalid_grant","error_description":"used"})"), "used");
  // A body without a usable message gives an empty string, so callers need a text of their own for
  // that case.
  EXPECT_EQ(SocialReplies::ErrorMessage(Nested(300)), "");
  rapidjson::Document made;
  // Parsing the made text again proves that quotes in the message are escaped.
  made.Parse(SocialReplies::ErrorJson("say \"no\"", "OAuthException", 2500).c_str());
  ASSERT_TRUE(made.IsObject());
  EXPECT_STREQ(made["error"]["message"].GetString(), "say \"no\"");
  EXPECT_EQ(made["error"]["code"].GetInt(), 2500);
}

TEST(SocialGraph, OnlyPlainRelativePathsAreSent) {
  const std::pair<const char*, const char*> good[] = {
      {"/me/friends", "me/friends"}, {"me", "me"}, {"a_b-c.d/e", "a_b-c.d/e"}};
  for (const auto& [path, clean] : good) {
    std::string out;
    // One leading slash is dropped, so the result can be appended to a graph address that already
    // ends in one.
    EXPECT_TRUE(vx::SocialGraph::CleanPath(path, out)) << path;
    EXPECT_EQ(out, clean);
  }
  // Each of these would be empty or could lead away from the intended path: a parent step, also in
  // its percent-encoded form, a query, a fragment, a space or a full address.
  for (const char* bad : {"", "/", "../_control/reset", "me?x=1", "http://elsewhere/", "me/friends#",
                          "me friends", "me/%2e%2e"}) {
    std::string out;
    EXPECT_FALSE(vx::SocialGraph::CleanPath(bad, out)) << bad;
  }
}

TEST(TokenStore, SavesOwnerOnlyWhateverTheUmaskAndRefusesWhatItCannotTrust) {
  TempDir dir;
  const std::string path = dir.Path() + vx::TokenStore::kFileName;
  const vx::TokenStore store(path);
  // With no umask a plainly created file would be open to everyone, so the 0600 below must come
  // from the store itself. The mask belongs to the whole process and is put back before the first
  // assertion can leave the test.
  const mode_t previous = umask(0);
  const bool saved = store.Save({"42", "Ana", "tok.sig", {"public_profile", "user_friends"}});
  umask(previous);
  ASSERT_TRUE(saved);
  struct stat info {};
  ASSERT_EQ(stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  EXPECT_NE(access((path + vx::FileWrite::kPartSuffix).c_str(), F_OK), 0) << "no temporary file is left";
  vx::StoredSocialLogin login;
  ASSERT_TRUE(store.Load(login));
  EXPECT_EQ(login.accessToken, "tok.sig");
  EXPECT_EQ(login.granted, (std::vector<std::string>{"public_profile", "user_friends"}));

  const char* broken[] = {"", "{", R"({"userId":"42","name":"Ana"})",
                          R"({"userId":42,"name":"Ana","accessToken":"t"})",
                          R"({"userId":"","name":"Ana","accessToken":"t"})"};
  for (const char* text : broken) {
    std::ofstream(path, std::ios::trunc) << text;
    EXPECT_FALSE(store.Load(login)) << text;
    // For the first broken text login still holds the good login loaded above, so an empty token
    // shows that a failed Load clears its output.
    EXPECT_TRUE(login.accessToken.empty()) << text;
  }
  // A link in the file's place is not followed, for reading or for writing.
  const std::string elsewhere = dir.Path() + "elsewhere.json";
  ASSERT_TRUE(vx::TokenStore(elsewhere).Save({"42", "Ana", "tok.sig", {}}));
  std::remove(path.c_str());
  ASSERT_EQ(symlink(elsewhere.c_str(), path.c_str()), 0);
  EXPECT_FALSE(store.Load(login));
  // Save writes through a temporary name first, so a link is planted there as well. Saving must
  // still succeed, without writing through either link.
  ASSERT_EQ(symlink(elsewhere.c_str(), (path + vx::FileWrite::kPartSuffix).c_str()), 0);
  EXPECT_TRUE(store.Save({"7", "Bo", "new.sig", {}}));
  ASSERT_TRUE(vx::TokenStore(elsewhere).Load(login));
  EXPECT_EQ(login.accessToken, "tok.sig") << "the link's target is untouched";
}

TEST(UrlForm, EncodesEverythingButUnreservedAndDecodesBack) {
  const vx::UrlForm::Fields fields{{"redirect_uri", "http://127.0.0.1:5/callback?a=1&b=2"},
                                   {"scope", "public_profile,user_friends"},
                                   {"name", "Zoë + friends"},
                                   {"empty", ""}};
  const std::string text = vx::UrlForm::Encode(fields);
  EXPECT_EQ(text.find_first_of("?/:,+ "), std::string::npos) << text;
  vx::UrlForm::Fields back;
  ASSERT_TRUE(vx::UrlForm::Decode(text, back));
  EXPECT_EQ(back, fields);
  // A plus becomes a space, a name without an equals sign gets an empty value, the empty piece
  // between two ampersands is skipped, and %41 is A.
  ASSERT_TRUE(vx::UrlForm::Decode("a=x+y&flag&&b=%41", back));
  EXPECT_EQ(back, (vx::UrlForm::Fields{{"a", "x y"}, {"flag", ""}, {"b", "A"}}));
  for (const char* bad : {"a=%4", "a=%zz", "a=%00", "%"}) {
    EXPECT_FALSE(vx::UrlForm::Decode(bad, back)) << bad;
    // The fields of the good decode above must be gone after a failure. %00 is proper hex but
    // still refused, which keeps NUL bytes out of the values.
    EXPECT_TRUE(back.empty());
  }
}

TEST(Pkce, ChallengeIsTheUnpaddedBase64UrlOfTheVerifiersSha256) {
  // The worked example of the PKCE standard.
  EXPECT_EQ(vx::Pkce::Challenge("dBjftJeZ4CVP-mB92K27uhbUJU1p1r_wW1gFWFOEjXk"),
            "E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM");
  // 32 random bytes make 43 characters, the same unpadded form as the challenge, and the alphabet
  // below needs no escaping in a URL.
  const std::string a = vx::Pkce::RandomToken(32);
  EXPECT_EQ(a.size(), 43u);
  EXPECT_EQ(a.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_"),
            std::string::npos);
  EXPECT_NE(a, vx::Pkce::RandomToken(32));
}

}  // namespace
