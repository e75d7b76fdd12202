// "vxtool content release": a release of a content folder that the updater accepts, and the
// faults that stop it before anything is written.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "Engine/update/Manifest.h"
#include "Engine/update/Sha256.h"
#include "support/Command.h"
#include "support/TempDir.h"

namespace {

// The shell folds standard error into standard output, so run.output holds usage and fault
// messages whichever stream they went to.
CommandRun Release(const std::string& arguments) {
  return RunCommand(std::string(VX_BIN_DIR) + "/vxtool content release " + arguments + " 2>&1");
}

// Read whole and in binary, since sizes and hashes are compared byte for byte. A file that cannot
// be opened gives an empty string.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

TEST(ContentReleaseTool, WritesTheFilesAndManifestsTheUpdaterReads) {
  TempDir out;
  // The base URL is given without a closing slash; the expected packageUrl has one, and the
  // manifest's name is joined on after it.
  const CommandRun run = Release(std::string(VX_TEST_CONTENT) + " --base-url https://cdn.test/v2 --out " +
                                 out.Path() + " --data-version 2 --group base=3 --archive Sound");
  ASSERT_EQ(run.status, 0) << run.output;
  vx::Manifest manifest;
  vx::Manifest version;
  std::string error;
  ASSERT_TRUE(vx::Manifest::Parse(ReadFile(out.File("project.manifest")), false, manifest, error)) << error;
  ASSERT_TRUE(vx::Manifest::Parse(ReadFile(out.File("version.manifest")), true, version, error)) << error;
  EXPECT_EQ(manifest.packageUrl, "https://cdn.test/v2/");
  EXPECT_EQ(version.remoteManifestUrl, "https://cdn.test/v2/project.manifest");
  EXPECT_EQ(version.dataVersion, 2u);
  EXPECT_EQ(version.apkVersion, 1u);  // the packaged manifest's
  EXPECT_EQ(version.groupVersions.at("base"), "3");
  EXPECT_TRUE(version.assets.empty());

  // Size and hash are taken from the source table, and the copy in the output folder must equal
  // that table, so the entry describes the bytes that were written. at() throws when an entry is
  // missing, which fails the test.
  const std::string table = ReadFile(std::string(VX_TEST_CONTENT) + "/Data/Question.json");
  const vx::ManifestAsset& asset = manifest.assets.at("Data/Question.json");
  EXPECT_EQ(asset.size, table.size());
  EXPECT_EQ(asset.sha256, vx::Sha256::Hex(table.data(), table.size()));
  EXPECT_EQ(ReadFile(out.File("Data/Question.json")), table);
  // The --archive option turns the Sound folder into one compressed entry, so no path under Sound/
  // may be listed beside it.
  EXPECT_TRUE(manifest.assets.at("Sound.zip").compressed);
  EXPECT_EQ(manifest.assets.count("projectAndroid.manifest"), 0u);
  for (const auto& [path, entry] : manifest.assets) EXPECT_FALSE(path.starts_with("Sound/")) << path;
}

TEST(ContentReleaseTool, FaultsStopTheReleaseBeforeAnythingIsWritten) {
  // This copy stays unaltered, so in the cases that use it the only fault lies in the options.
  TempDir content;
  std::filesystem::copy(VX_TEST_CONTENT, content.Path(), std::filesystem::copy_options::recursive);
  TempDir broken;
  std::filesystem::copy(VX_TEST_CONTENT, broken.Path(), std::filesystem::copy_options::recursive);
  std::ofstream(broken.File("Data/Level.json"), std::ios::trunc) << "[{\"ID\": ";
  TempDir linked;
  std::filesystem::copy(VX_TEST_CONTENT, linked.Path(), std::filesystem::copy_options::recursive);
  std::filesystem::create_symlink("/etc/passwd", linked.File("Data/passwd"));
  // Status 2 goes with a missing or malformed --data-version; a fault in the content, in the URL's
  // scheme or in the archive folder gives 1.
  struct Case {
    std::string dir;
    std::string extra;
    int status;
    const char* said;
  } cases[] = {
      {broken.Path(), "--base-url https://cdn.test/ --data-version 2", 1, "no release cut"},
      {linked.Path(), "--base-url https://cdn.test/ --data-version 2", 1, "is a symbolic link"},
      {content.Path(), "--base-url file:///tmp/ --data-version 2", 1,
       "--base-url must be an http or https URL"},
      {content.Path(), "--base-url https://cdn.test/", 2, "usage:"},
      {content.Path(), "--base-url https://cdn.test/ --data-version -3", 2, "--data-version takes"},
      {content.Path(), "--base-url https://cdn.test/ --data-version 2 --archive ../Data", 1,
       "is not a folder of"},
  };
  for (const Case& c : cases) {
    // A new folder for each case keeps one run's files from deciding the next one's check. The
    // release subfolder does not exist yet when the tool starts.
    TempDir out;
    const CommandRun run = Release(c.dir + " --out " + out.File("release") + " " + c.extra);
    EXPECT_EQ(run.status, c.status) << c.said << "\n" << run.output;
    EXPECT_NE(run.output.find(c.said), std::string::npos) << run.output;
    EXPECT_FALSE(std::filesystem::exists(out.File("release/version.manifest"))) << c.said;
  }
}

}  // namespace
