// The manifest and version file: what a release says survives writing and reading, every
// damaged or hostile document is refused with a reason, and the version rule.
#include <gtest/gtest.h>

#include <string>

#include "Engine/update/Manifest.h"

namespace {

// Sixty-four lowercase hex digits, the shape of a SHA-256 in text, so entries that carry it get
// past the "sha256" check. Parentheses matter here: braces would build the two-character string
// "@a" from 64 and 'a'.
const std::string kSum(64, 'a');

// Fills in every part that the tests read back, with values near the edges of their ranges, so
// that a narrower type or a lossy number format shows up in the round trip.
vx::Manifest Release() {
  vx::Manifest m;
  m.remoteManifestUrl = "https://content.test/project.manifest";
  // Plain http next to the https addresses: both schemes have to be accepted, while file and ftp
  // are refused in the table further down.
  m.remoteVersionUrl = "http://content.test/version.manifest";
  m.packageUrl = "https://content.test/";
  // Above 2147483647, the greatest signed 32-bit value, so it survives only if the version stays
  // unsigned from end to end.
  m.dataVersion = 4000000000u;
  m.apkVersion = 3;
  m.engineVersion = "vx";
  m.groupVersions = {{"base", "2"}, {"art", "7"}};
  m.assets["Data/Question.json"] = {123, kSum, false};
  // The size is 2^53, the last point up to which a double holds each whole number exactly. The
  // table of refused documents uses 2^53 + 1.
  m.assets["Art.zip"] = {9007199254740992ull, std::string(64, '0'), true};
  m.searchPaths = {"hd"};
  return m;
}

TEST(Manifest, WhatIsWrittenReadsBackTheSame) {
  const vx::Manifest written = Release();
  vx::Manifest read;
  std::string error;
  ASSERT_TRUE(vx::Manifest::Parse(written.Write(), false, read, error)) << error;
  // Comparing the two texts covers the written fields at once. A field that Write left out would
  // be missing from both texts, which is why some values are also checked by themselves below.
  EXPECT_EQ(read.Write(), written.Write());
  EXPECT_EQ(read.dataVersion, 4000000000u);
  EXPECT_TRUE(read.assets.at("Art.zip").compressed);
  EXPECT_EQ(read.assets.at("Art.zip").size, 9007199254740992ull);

  vx::Manifest version;
  // Write(true) gives the short version form, without assets, and the matching true passed to
  // Parse lets them be absent. The group versions must still be there, because the up-to-date rule
  // compares them.
  ASSERT_TRUE(vx::Manifest::Parse(written.Write(true), true, version, error)) << error;
  EXPECT_TRUE(version.assets.empty());
  EXPECT_EQ(version.groupVersions, written.groupVersions);
  EXPECT_FALSE(vx::Manifest::Parse(written.Write(true), false, version, error));  // a manifest needs assets
}

TEST(Manifest, DamagedOrHostileDocumentsAreRefused) {
  // A well-formed entry, so in the rows that pair it with a bad path the path is the only thing to
  // refuse.
  const std::string asset = "{\"size\": 1, \"sha256\": \"" + kSum + "\"}";
  // Wraps the members in a document whose version and package address are already valid, so the
  // refusal has to come from what the row adds. Rows that test those two fields, or the lack of
  // them, spell out the whole document instead.
  auto with = [](const std::string& members) {
    return "{\"dataVersion\": 2, \"packageUrl\": \"https://c.test/\", " + members + "}";
  };
  struct Case {
    std::string text;
    // Part of the expected message, not all of it: the wording around it may change without
    // breaking the row.
    const char* reason;
  } cases[] = {
      {"", "not JSON"},
      {"{\"dataVersion\": 2, \"assets\": {}", "not JSON"},
      {"{\"dataVersion\": 2, \"assets\": {}} trailing", "not JSON"},
      {"[1, 2]", "not a JSON object"},
      {std::string(100000, '[') + std::string(100000, ']'), "not a JSON object"},  // deep, no crash
      {"{\"assets\": {}}", "no \"dataVersion\""},
      {"{\"dataVersion\": -1, \"assets\": {}}", "\"dataVersion\" is not an unsigned integer"},
      {"{\"dataVersion\": \"2\", \"assets\": {}}", "\"dataVersion\" is not an unsigned integer"},
      {"{\"dataVersion\": 4294967296, \"assets\": {}}", "\"dataVersion\" is not an unsigned integer"},
      {"{\"dataVersion\": 1.5, \"assets\": {}}", "\"dataVersion\" is not an unsigned integer"},
      {with("\"apkVersion\": true, \"assets\": {}"), "\"apkVersion\""},
      {with("\"assets\": []"), "\"assets\" is not an object"},
      {with("\"groupVersions\": {\"a\": 1}, \"assets\": {}"), "group version"},
      {with("\"searchPaths\": [\"../up\"], \"assets\": {}"), "search path"},
      {with("\"searchPaths\": \"hd\", \"assets\": {}"), "\"searchPaths\""},
      {with("\"remoteVersionUrl\": \"file:///etc/passwd\", \"assets\": {}"), "not an http(s) URL"},
      {with("\"remoteManifestUrl\": \"ftp://c.test/m\", \"assets\": {}"), "not an http(s) URL"},
      {"{\"dataVersion\": 2, \"packageUrl\": 7, \"assets\": {}}", "\"packageUrl\" is not a string"},
      {with("\"engineVersion\": 7, \"assets\": {}"), "\"engineVersion\""},
      {with("\"assets\": {\"../../x\": " + asset + "}"), "leaves the storage folder"},
      {with("\"assets\": {\"/etc/passwd\": " + asset + "}"), "leaves the storage folder"},
      {with("\"assets\": {\"Data\\\\..\\\\x\": " + asset + "}"), "leaves the storage folder"},
      {with("\"assets\": {\"a\": 1}"), "is not an object"},
      {with("\"assets\": {\"a\": {\"size\": -1, \"sha256\": \"" + kSum + "\"}}"), "\"size\""},
      {with("\"assets\": {\"a\": {\"size\": 9007199254740993, \"sha256\": \"" + kSum + "\"}}"), "\"size\""},
      {with("\"assets\": {\"a\": {\"size\": 1, \"sha256\": \"ABC\"}}"), "\"sha256\""},
      {with("\"assets\": {\"a\": {\"size\": 1, \"sha256\": \"" + std::string(64, 'G') + "\"}}"),
       "\"sha256\""},
      {with("\"assets\": {\"a\": {\"size\": 1, \"sha256\": \"" + kSum + "\", \"compressed\": 1}}"),
       "compressed"},
      {"{\"dataVersion\": 2, \"assets\": {\"a\": " + asset + "}}", "without a \"packageUrl\""},
  };
  for (const Case& c : cases) {
    // Fresh for each row, so a reason left by an earlier document cannot satisfy the search below.
    vx::Manifest out;
    std::string error;
    // The text is cut to 80 characters because the nested-array row is 200,000 characters long and
    // would flood the failure output.
    EXPECT_FALSE(vx::Manifest::Parse(c.text, false, out, error)) << c.text.substr(0, 80);
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.text.substr(0, 80) << " -> " << error;
  }
  vx::Manifest out;
  std::string error;
  EXPECT_FALSE(vx::Manifest::Parse(std::string(vx::Manifest::kMaxTextBytes + 1, ' '), false, out, error));
}

// Both conditions must hold. The local side stays at version 5 with group base at "1", and each
// row changes the remote side: version 4 needs no update, version 6 does, and at version 5 a
// changed, added or absent group does too.
TEST(Manifest, UpToDateOnlyWithNoGreaterVersionAndTheSameGroups) {
  vx::Manifest local;
  local.dataVersion = 5;
  local.groupVersions = {{"base", "1"}};
  struct Case {
    uint32_t remoteVersion;
    std::map<std::string, std::string> groups;
    bool upToDate;
  } cases[] = {
      {5, {{"base", "1"}}, true},
      {4, {{"base", "1"}}, true},
      {6, {{"base", "1"}}, false},
      {5, {{"base", "2"}}, false},  // a changed group with an equal version is an update
      {5, {{"base", "1"}, {"art", "1"}}, false},
      {5, {}, false},
  };
  for (const Case& c : cases) {
    vx::Manifest remote;
    remote.dataVersion = c.remoteVersion;
    remote.groupVersions = c.groups;
    // The direction matters: the local manifest asks about the remote one. Local 5 against remote
    // 4 is up to date, but with the roles swapped the remote version would be the greater one.
    EXPECT_EQ(local.IsUpToDateWith(remote), c.upToDate) << c.remoteVersion;
  }
}

}  // namespace
