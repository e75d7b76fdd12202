// File utilities on real temporary folders: search order, reads, refused names, directories.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "Engine/assets/FileUtils.h"

namespace fs = std::filesystem;

namespace {

// Builds a small tree with an "update" and a "packaged" folder in the temp directory and points
// the shared FileUtils at parts of it. Level.json exists in both folders with different text, so
// the text read tells which folder won, while Role.json exists in the packaged one alone.
// FileUtils is a singleton, so the search paths are saved before a test and put back after it.
class FileUtilsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run at the same time out of each other's folders.
    root_ = fs::temp_directory_path() / ("vx_files_" + std::to_string(getpid()));
    // Clears what an aborted run with the same process id may have left.
    fs::remove_all(root_);
    saved_ = files().GetSearchPaths();
    Write("update/Data/Level.json", "new");
    Write("packaged/Data/Level.json", "old");
    // The explicit length 3 keeps the zero byte; built from the bare literal, the string would end
    // after "a".
    Write("packaged/Data/Role.json", std::string("a\0b", 3));
  }
  void TearDown() override {
    files().SetSearchPaths(saved_);
    fs::remove_all(root_);
  }

  static vx::FileUtils& files() { return vx::FileUtils::Get(); }
  std::string Dir(const std::string& name) const { return (root_ / name).string(); }
  void Write(const std::string& name, const std::string& text) {
    // Parent folders come first, because an ofstream does not create them and would fail without a
    // word.
    fs::create_directories((root_ / name).parent_path());
    std::ofstream(root_ / name, std::ios::binary) << text;
  }

  fs::path root_;
  std::vector<std::string> saved_;
};

}  // namespace

TEST_F(FileUtilsTest, SearchPathsInOrderWithTheUpdateAhead) {
  files().SetSearchPaths({Dir("packaged")});
  EXPECT_EQ(files().ReadText("Data/Level.json"), "old");
  EXPECT_EQ(files().ReadText("Data/Role.json"), std::string("a\0b", 3));

  files().AddSearchPathFront(Dir("update"));
  // The stored path gains a closing slash, so Dir() plus "/" is what comes back.
  EXPECT_EQ(files().GetSearchPaths().front(), Dir("update") + "/");
  EXPECT_EQ(files().ReadText("Data/Level.json"), "new");
  EXPECT_EQ(files().FullPath("Data/Level.json"), Dir("update") + "/Data/Level.json");
  // Files the update lacks still come from the packaged content.
  EXPECT_EQ(files().FullPath("Data/Role.json"), Dir("packaged") + "/Data/Role.json");
  EXPECT_EQ(files().ReadBytes("Data/Role.json"), (std::vector<uint8_t>{'a', 0, 'b'}));
}

TEST_F(FileUtilsTest, ARelativeSearchPathGivesFullPathsThatReadAgain) {
  const fs::path cwd = fs::current_path();
  fs::current_path(root_);
  files().SetSearchPaths({"packaged"});
  const std::string full = files().FullPath("Data/Level.json");
  // The working directory belongs to the whole process, so it is put back before the checks. The
  // full path must hold without it, which shows that it was made absolute.
  fs::current_path(cwd);
  EXPECT_EQ(full, Dir("packaged") + "/Data/Level.json");
  // A resolved name handed on (to a decoder, say) resolves to the same file.
  EXPECT_EQ(files().ReadText(full), "old");
}

TEST_F(FileUtilsTest, MissingAndRefusedNamesReadAsNothing) {
  // The root is packaged/Data, so "../../update/Data/Level.json" names a file that does exist; its
  // refusal is due to the path, not to a missing file.
  files().SetSearchPaths({Dir("packaged/Data")});
  struct Case {
    std::string name;
    bool found;
  };
  const Case cases[] = {
      {"Level.json", true},
      {"Missing.json", false},
      {"", false},
      {"../../update/Data/Level.json", false},  // would step out of the content
      {".", false},                             // a directory is no file
      {Dir("update/Data/Level.json"), true},    // absolute names are taken as they are
  };
  for (const Case& c : cases) {
    EXPECT_EQ(files().IsFile(c.name), c.found) << c.name;
    // Both files that are found have text in them, so empty text can stand for "not read".
    EXPECT_EQ(files().ReadText(c.name).empty(), !c.found) << c.name;
  }
  // With no search path a relative name has nowhere to be looked up, though the file is still on
  // disk.
  files().SetSearchPaths({});
  EXPECT_FALSE(files().IsFile("Level.json"));
}

TEST_F(FileUtilsTest, WritableDirectoryAndDirectories) {
  const std::string saved = files().GetWritablePath();
  files().SetWritablePath(Dir("save"));
  EXPECT_EQ(files().GetWritablePath(), Dir("save") + "/");
  // Restored by hand, since TearDown puts back the search paths and not the writable one.
  files().SetWritablePath(saved);

  const std::string deep = Dir("save/Res/a/b");
  EXPECT_TRUE(vx::FileUtils::CreateDirectory(deep));
  EXPECT_TRUE(fs::is_directory(deep));
  EXPECT_TRUE(vx::FileUtils::CreateDirectory(deep));  // already there
  Write("save/Res/a/b/file.txt", "x");
  // Res still holds nested folders and a file, so removal has to be recursive, yet it must stop
  // short of the parent "save".
  EXPECT_TRUE(vx::FileUtils::RemoveDirectory(Dir("save/Res")));
  EXPECT_FALSE(fs::exists(Dir("save/Res")));
  EXPECT_TRUE(fs::is_directory(Dir("save")));
  EXPECT_FALSE(vx::FileUtils::RemoveDirectory(""));
}
