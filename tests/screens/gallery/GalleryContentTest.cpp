// The gallery's content as the linter sees it: the shipped layouts hold what the panels find,
// and a standing figure without its "Stand" loop or a skill item without its buy button is
// named.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "contentlint/ContentLint.h"
#include "support/TempDir.h"

namespace {

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

void Replace(const std::string& file, const std::string& from, const std::string& to) {
  std::ifstream in(file);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const size_t at = text.find(from);
  ASSERT_NE(at, std::string::npos) << from;
  text.replace(at, from.size(), to);
  std::ofstream(file, std::ios::trunc) << text;
}

TEST(GalleryContent, LintNamesABrokenStandingFigureAndSkillItem) {
  EXPECT_EQ(Joined(ContentLint::Run(VX_TEST_CONTENT)), "");

  TempDir dir;
  namespace fs = std::filesystem;
  for (const char* folder : {"Data", "UI"})
    fs::copy(fs::path(VX_TEST_CONTENT) / folder, fs::path(dir.Path()) / folder, fs::copy_options::recursive);
  Replace(dir.Path() + "UI/Role/Role02Stand.csb", "\"Name\": \"Stand\"", "\"Name\": \"Idle\"");
  Replace(dir.Path() + "UI/Skill.csb", "\"SkillBox_BM\"", "\"SkillBox_Buy\"");
  const std::string text = Joined(ContentLint::Run(dir.Path()));
  EXPECT_NE(text.find("role 2 layout \"UI/Role/Role02Stand.csb\" lacks the animations Stand"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("UI/Skill.csb: the code finds the nodes SkillBox_BM, which are missing"),
            std::string::npos)
      << text;
  EXPECT_EQ(text.find("Role03Stand"), std::string::npos) << text;
}

}  // namespace
