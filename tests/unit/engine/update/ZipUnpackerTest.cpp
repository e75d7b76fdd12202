// Unpacking a downloaded archive: a good one lands under the folder; a hostile one is refused
// whole, with its reason, and nothing is written anywhere.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "Engine/update/ZipUnpacker.h"
#include "support/TempDir.h"
#include "unit/engine/update/ZipFixture.h"

namespace {

using updatetest::WriteZip;
using updatetest::ZipEntry;

// The first bound is 1 MiB for one file and the second 2 MiB for all the files together. They are
// kept this low so that small test archives can cross them.
constexpr vx::ZipUnpacker::Limits kLimits{1u << 20, 2u << 20, 100};

// Counts links as well as regular files, so a symbolic link left behind is noticed even when its
// target does not exist. Folders are not counted, and the folder passed in must exist or the
// iterator throws.
size_t FilesUnder(const std::string& folder) {
  size_t count = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
    count += entry.is_regular_file() || entry.is_symlink() ? 1 : 0;
  return count;
}

TEST(ZipUnpacker, UnpacksFilesAndFolders) {
  TempDir temp;
  ASSERT_TRUE(
      WriteZip(temp.File("good.zip"), {{"Data/", ""}, {"Data/Question.json", "[1]"}, {"top.txt", "t"}}));
  // The trailing slash is needed because entry names are appended to this string directly, as in
  // the read below.
  const std::string root = temp.File("root/");
  std::filesystem::create_directories(root);
  uint64_t written = 0;
  std::string error;
  ASSERT_TRUE(vx::ZipUnpacker::Unpack(temp.File("good.zip"), root, kLimits, written, error)) << error;
  std::ifstream in(root + "Data/Question.json");
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(), "[1]");
  // Three bytes of "[1]" plus one of "t"; the "Data/" entry is a folder and adds nothing.
  EXPECT_EQ(written, 4u);
  EXPECT_EQ(FilesUnder(root), 2u);
}

TEST(ZipUnpacker, HostileArchivesAreRefusedWhole) {
  // Each "zip bomb" row file takes exactly 1 MiB of this, which the bound of one file allows, but
  // three of them make 3 MiB against the total of 2 MiB.
  const std::string zeros(20u << 20, '\0');  // 20 MiB that pack into a few kilobytes
  struct Case {
    const char* what;
    std::vector<ZipEntry> entries;
    const char* reason;
  } cases[] = {
      {"climbs out", {{"ok.txt", "1"}, {"../../x", "evil"}}, "leaves the storage folder"},
      {"absolute", {{"/tmp/vx-evil", "evil"}}, "leaves the storage folder"},
      {"backslashes", {{"..\\..\\x", "evil"}}, "leaves the storage folder"},
      {"symbolic link", {{"ok.txt", "1"}, {"link", "/etc/passwd", true}}, "symbolic link"},
      {"one file over the bound", {{"big.bin", std::string((1u << 20) + 1, 'b')}}, "bound of one file"},
      {"zip bomb",
       {{"a.bin", zeros.substr(0, 1u << 20)},
        {"b.bin", zeros.substr(0, 1u << 20)},
        {"c.bin", zeros.substr(0, 1u << 20)}},
       "bound of a release"},
      {"huge entry", {{"bomb.bin", zeros}}, "bound of one file"},
  };
  for (const Case& c : cases) {
    TempDir temp;
    ASSERT_TRUE(WriteZip(temp.File("x.zip"), c.entries)) << c.what;
    // Three levels deep on purpose: "../../x" from here lands in deep/x, still inside the
    // temporary folder, where the count below would find it.
    const std::string root = temp.File("deep/er/root/");
    std::filesystem::create_directories(root);
    uint64_t written = 0;
    std::string error;
    EXPECT_FALSE(vx::ZipUnpacker::Unpack(temp.File("x.zip"), root, kLimits, written, error)) << c.what;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
    // Some rows put a harmless ok.txt before the bad entry, so an unpacker that wrote files as it
    // went would leave two files here.
    EXPECT_EQ(FilesUnder(temp.Path()), 1u) << c.what;  // the archive itself only
    // An absolute name would land outside the temporary folder, beyond the reach of the count.
    EXPECT_FALSE(std::filesystem::exists("/tmp/vx-evil"));
  }
}

TEST(ZipUnpacker, WhatIsNotAnArchiveIsRefused) {
  TempDir temp;
  // Starts with the signature of a zip entry, but no archive follows. The unnamed stream closes at
  // the end of the statement, so the bytes are on disk before Unpack reads them.
  std::ofstream(temp.File("x.zip")) << "PK\x03\x04 not really";
  uint64_t written = 0;
  std::string error;
  EXPECT_FALSE(vx::ZipUnpacker::Unpack(temp.File("x.zip"), temp.Path(), kLimits, written, error));
  EXPECT_NE(error.find("not a zip archive"), std::string::npos) << error;
}

}  // namespace
