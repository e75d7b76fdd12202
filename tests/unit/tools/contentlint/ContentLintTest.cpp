// The content linter: the shipped content passes, and a broken content folder (or bank) has
// each of its faults named.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "contentlint/ContentLint.h"
#include "support/TempDir.h"

namespace {

std::string Fixture(const std::string& name) {
  return std::string(VX_TEST_FIXTURES) + "/data/" + name;
}

// Ends each finding with a newline, so one find searches them all and a failure prints them one to
// a line. No findings give an empty text.
std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

}  // namespace

TEST(ContentLint, ShippedContentHasNoFindings) {
  const std::vector<std::string> findings = ContentLint::Run(VX_TEST_CONTENT);
  EXPECT_TRUE(findings.empty()) << Joined(findings);
}

TEST(ContentLint, NamesEachFaultOfABrokenFolder) {
  const std::string text = Joined(ContentLint::Run(Fixture("lint_broken")));
  // Each entry is a piece of a finding, matched anywhere in the joined text, so neither the order
  // of the findings nor extra ones matter. A piece may stop early, as the one ending in "BJumpL,
  // BJumpR," does. Rows in brackets count from 0: Level.json[1] is the second row.
  const char* expected[] = {
      "Data/Level.json[1]: LevelID 1 repeats row 0",
      "Data/Level.json[0]: \"Level_Cost\" should be an integer",
      "Data/Level.json[2]: \"Level_QuestionNB\" is outside 0..255",
      "stage 1 has 5 participants; a match has 2 to 4",
      "stage 3 follows stage 1",
      "there is no role 1",
      "role 2 names the missing file \"UI/Role/Role02Stand.csb\"",
      "role 2 layout \"UI/Role/Role02.csb\" lacks the animations BJumpL, BJumpR,",
      "UI/Result.csb: the layout is missing",
      "kind 6 level 1 has a farm interval of 0",
      "kind 6 level 1 is the last level but its \"Skill_GCoin\" is not -1",
      "kind 1 step 1 grants the missing role 9",
      "mission \"DOWN\": award target 5 does not rise",
      "text 7 is missing",
      "text 6 \"%d played\" must take the conversions \"dd\"",
      "notice 13 is missing",
      "notice 16's text \"Error %s\" must take the conversions \"d\"",
      "sound 1 is played as music but marked as an effect",
      "sound 1 names the missing file \"Sound/HomeBgm.ogg\"",
      "Data/Question.json[1]: group 1 comes after group 2 in subject 1",
      "Data/Question.json[2]: subject 9 does not exist",
      "subject 1 has 2 statements; stage 3 asks 44",
      "LayoutReader: UI/Role/Role02.csb: bad JSON at offset 0",
      "Data/Preload.json[0]: names the missing file \"Resources/UI/Gone.json\"",
      "Data/Preload.json[0]: names the missing file \"Resources/UI/Gone.png\"",
  };
  for (const char* fault : expected) EXPECT_NE(text.find(fault), std::string::npos) << fault << "\n" << text;
  // Files the content lacks are looked for only where their folder exists.
  EXPECT_EQ(text.find("Head02.png"), std::string::npos);
}

// A folder where a layout file belongs is a missing layout, not a file to read.
TEST(ContentLint, AFolderInPlaceOfALayoutIsAMissingLayout) {
  TempDir dir;
  // The test alters the folder, so it works on a copy. Without the recursive option only the files
  // directly in the folder are copied, not those under Data and UI.
  std::filesystem::copy(Fixture("lint_broken"), dir.Path(), std::filesystem::copy_options::recursive);
  std::filesystem::create_directories(dir.File("UI/Result.csb"));
  // The fixture has a file at this path, and create_directories fails on a path held by a file, so
  // the file must go first. UI/Result.csb is absent from the fixture and needs no such step.
  std::filesystem::remove(dir.File("UI/Role/Role02.csb"));
  std::filesystem::create_directories(dir.File("UI/Role/Role02.csb"));
  const std::string text = Joined(ContentLint::Run(dir.Path()));
  EXPECT_NE(text.find("UI/Result.csb: the layout is missing"), std::string::npos) << text;
  EXPECT_NE(text.find("role 2 names the missing file \"UI/Role/Role02.csb\""), std::string::npos) << text;
}

TEST(ContentLint, NamesEachFaultOfTheBankWriting) {
  const std::string text = Joined(ContentLint::Run(Fixture("lint_bank")));
  // Both balance findings come from the same four statements: 3 of 4 is 75% and 1 of 4 is 25%,
  // each outside 40% to 60%. The length limits are passed by exactly one, 46 against 45 and 91
  // against 90.
  const char* expected[] = {
      "Data/Subject.json: subject 1 has 4 statements; a subject needs at least 30",
      "Data/Subject.json: subject 1: 3 of its 4 statements are \"Yes\"; each answer needs 40% to 60%",
      "Data/Subject.json: subject 1: 1 of its 4 statements are \"No\"; each answer needs 40% to 60%",
      "Data/Subject.json: subject 3's title has 46 characters; at most 45 fit",
      "Data/Subject.json: subject 2's title repeats subject 1's",
      "Data/Question.json[2]: the statement has 91 characters; at most 90 fit",
      "Data/Question.json[4]: \"sun is  a STAR\" repeats row 0",
  };
  for (const char* fault : expected) EXPECT_NE(text.find(fault), std::string::npos) << fault << "\n" << text;
  // 90 characters fit however many bytes they take, and two statements of four are balanced.
  EXPECT_EQ(text.find("Data/Question.json[3]"), std::string::npos) << text;
  // The colon matters: subject 2 does have a finding about its title, which reads "subject 2's",
  // while a balance finding would read "subject 2:". Two of four is 50%, inside the range.
  EXPECT_EQ(text.find("subject 2:"), std::string::npos) << text;
}

TEST(ContentLint, CommandExitCodes) {
  const std::string tool = std::string(VX_BIN_DIR) + "/vxtool";
  if (!std::filesystem::exists(tool)) GTEST_SKIP() << "vxtool is not built";
  const auto run = [&](const std::string& args) {
    // std::system returns a wait status, not the exit code, so the code has to be unpacked. A
    // command ended by a signal gives -1, which matches no expected code.
    const int status = std::system((tool + " " + args + " >/dev/null 2>&1").c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  };
  // 0 stands for no findings or for help, 1 for findings, and 2 for a folder that does not exist
  // or an unknown subcommand.
  EXPECT_EQ(run(std::string("content lint ") + VX_TEST_CONTENT), 0);
  EXPECT_EQ(run("content lint " + Fixture("lint_broken")), 1);
  EXPECT_EQ(run("content lint " + Fixture("no_such_folder")), 2);
  EXPECT_EQ(run("content nothing"), 2);
  EXPECT_EQ(run("--help"), 0);
}
