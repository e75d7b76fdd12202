// Which relative paths of a manifest or an archive may be written into the storage folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "Engine/update/ContentPath.h"
#include "support/TempDir.h"

namespace {

// IsSafe is given only the string, so none of these files has to exist. Device names such as nul
// and Com1 are refused in lower or mixed case too, and with an extension. The updater's own names
// are refused at the top only: project.manifest fails, Data/project.manifest passes.
TEST(ContentPath, OnlyPlainRelativePathsStayInside) {
  struct Case {
    const char* path;
    bool safe;
  } cases[] = {
      {"Data/Question.json", true},
      {"Resources/UI/Home/Barn.png", true},
      {"Sound/Click Two.ogg", true},
      {".hidden/ok.txt", true},
      {"", false},
      {"/etc/passwd", false},
      {"../x", false},
      {"../../x", false},
      {"Data/../../x", false},
      {"Data/./x", false},
      {"Data//x", false},
      {"Data/", false},
      {"C:/Windows/x", false},
      {"C:x", false},
      {"Data\\..\\x", false},
      {"CON", false},
      {"Data/nul.txt", false},
      {"Data/Com1", false},
      {"Data/trailing.", false},
      {"Data/ spaced", false},
      {"Data/new\nline", false},
      {"Data/caf\xc3\xa9.json", false},
      {"project.manifest", false},  // the updater's own names
      {".update/Data/x.json", false},
      {"Data/project.manifest", true},
  };
  for (const Case& c : cases) EXPECT_EQ(vx::ContentPath::IsSafe(c.path), c.safe) << c.path;
  // Letters are allowed, so the length of 241 alone refuses this one.
  EXPECT_FALSE(vx::ContentPath::IsSafe(std::string(241, 'a')));
  // Seventeen parts, each allowed by itself: the depth alone is too much.
  EXPECT_FALSE(vx::ContentPath::IsSafe("a/b/c/d/e/f/g/h/i/j/k/l/m/n/o/p/q"));
}

TEST(ContentPath, APlantedLinkOnTheWayIsRefused) {
  TempDir root;
  TempDir outside;
  std::filesystem::create_directories(root.File("Data"));
  std::filesystem::create_directory_symlink(outside.Path(), root.File("Linked"));
  // The target is never created, so this link dangles; a check that follows links would find no
  // file here and miss it.
  std::filesystem::create_symlink(outside.File("target"), root.File("Data/file.json"));
  EXPECT_TRUE(vx::ContentPath::HasNoLinks(root.Path(), "Data/new.json"));
  // Folders that do not exist yet hold no link and pass.
  EXPECT_TRUE(vx::ContentPath::HasNoLinks(root.Path(), "Fresh/Folder/new.json"));
  EXPECT_FALSE(vx::ContentPath::HasNoLinks(root.Path(), "Linked/new.json"));
  EXPECT_FALSE(vx::ContentPath::HasNoLinks(root.Path(), "Data/file.json"));
  EXPECT_FALSE(vx::ContentPath::HasNoLinks(root.Path(), "Data"));  // a folder where a file goes
}

}  // namespace
