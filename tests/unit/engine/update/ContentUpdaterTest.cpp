// The content updater against releases on the reference server: a new release is fetched,
// checked and read ahead of the packaged files; the version rule; damaged and hostile releases
// are refused with their events and never written outside the storage folder; failed assets
// are retried a bounded number of times; an update cut short is never half used.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "support/LogCapture.h"
#include "unit/engine/update/UpdaterFixture.h"
#include "unit/engine/update/ZipFixture.h"

namespace {

using updatetest::ReadFile;
using updatetest::UpdaterFixture;
using updatetest::WriteFile;
using E = vx::AssetsEvent;

// Gives the suite its name. Inside the tests ContentUpdater means this class, so the engine's own
// is written vx::ContentUpdater.
class ContentUpdater : public UpdaterFixture {};

TEST_F(ContentUpdater, ANewReleaseIsFetchedAndReadAheadOfThePackagedFiles) {
  Publish(2, {{"Data/Question.json", "new statements"},
              {"Data/Level.json", "levels"},
              {"Resources/New.png", "png"}});
  // Three files are published and two are fetched. The list leaves out the progress events, which
  // are looked up in events below.
  EXPECT_EQ(Run(),
            (std::vector<int>{E::eNewVersionFound, E::eAssetUpdated, E::eAssetUpdated, E::eUpdateFinished}));
  EXPECT_EQ(events.front().asset, E::eAssetVersionFile);
  EXPECT_EQ(events[1].asset, E::eAssetManifest);
  const auto last = std::find_if(events.rbegin(), events.rend(),
                                 [](const E& e) { return e.code == E::eUpdateProgression; });
  EXPECT_EQ(last->percent, 100.0f);
  EXPECT_EQ(Read("Data/Question.json"), "new statements");
  EXPECT_EQ(Read("Resources/New.png"), "png");
  EXPECT_FALSE(std::filesystem::exists(Storage() + "Data/Level.json"));  // the packaged one is the same
  EXPECT_FALSE(std::filesystem::exists(Storage() + ".update"));
  EXPECT_EQ(updater->GetLocalDataVersion(), 2u);

  // The next start uses the stored release and finds nothing newer.
  EXPECT_EQ(Run(), (std::vector<int>{E::eAlreadyUpToDate}));
  EXPECT_EQ(updater->GetLocalDataVersion(), 2u);
  EXPECT_EQ(Read("Data/Question.json"), "new statements");
  // The storage folder stands first among the search paths, which is what lets its copy win over
  // the packaged one.
  EXPECT_EQ(vx::FileUtils::Get().GetSearchPaths().front(), Storage());

  // A newer packaged content replaces what was downloaded for an older one.
  Package(3, {{"Data/Question.json", "shipped statements"}});
  // The packaged version is compared in the constructor: the stored file is gone before any
  // further Run.
  updater = std::make_unique<vx::ContentUpdater>(kManifest, Storage(), limits);
  EXPECT_FALSE(std::filesystem::exists(Storage() + "Data/Question.json"));
  EXPECT_EQ(Read("Data/Question.json"), "shipped statements");
}

TEST_F(ContentUpdater, ProgressCountsTheBytesOfAFileAsTheyArrive) {
  // The large file is 400 of 500 KiB, so half of it is 200 / 500 = 40 percent. Counting whole
  // files only would give 20 or 80 and then 100, none strictly between 30 and 80, so the check
  // below tells the two ways apart.
  Publish(2, {{"Data/Question.json", std::string(400u << 10, 'q')},
              {"Resources/New.png", std::string(100u << 10, 'p')}});
  server_->ArmFault(R"({"sid": "content", "fault": "slow", "path": "Data/Question.json", "seconds": 0.5})");
  ASSERT_EQ(Run().back(), E::eUpdateFinished);
  std::vector<float> shares;
  for (const E& event : events)
    if (event.code == E::eUpdateProgression && event.asset == E::eAssetFile) shares.push_back(event.percent);
  ASSERT_GE(shares.size(), 3u);
  EXPECT_TRUE(std::is_sorted(shares.begin(), shares.end()));
  // Halfway through the large file, before it is complete: about 40 % of the release's bytes.
  EXPECT_TRUE(std::any_of(shares.begin(), shares.end(), [](float p) { return p > 30 && p < 80; }));
  EXPECT_EQ(shares.back(), 100.0f);
}

// The cases build on each other, as the storage folder is kept from one to the next. The third
// leaves a stored release behind, which the last one has to wipe.
TEST_F(ContentUpdater, TheVersionRule) {
  struct Case {
    const char* what;
    uint32_t remoteVersion;
    std::map<std::string, std::string> groups;
    uint32_t remoteApk;
    std::vector<int> codes;
  } cases[] = {
      {"same version", 1, {}, 1, {E::eAlreadyUpToDate}},
      {"older version", 0, {}, 1, {E::eAlreadyUpToDate}},
      {"a changed group with an equal version",
       1,
       {{"base", "2"}},
       1,
       {E::eNewVersionFound, E::eAssetUpdated, E::eUpdateFinished}},
      {"a newer application needed", 9, {}, 2, {E::eNewAppRequired}},
  };
  for (const Case& c : cases) {
    // Makes sure the folder is not empty, so that finding it empty later proves a wipe.
    WriteFile(Storage() + "left.txt", "from before");
    // The text is different in each case and from the packaged one, so "up to date" comes from
    // comparing versions and not from equal files.
    Publish(c.remoteVersion, {{"Data/Question.json", std::string("statements of ") + c.what}}, c.groups,
            c.remoteApk);
    EXPECT_EQ(Run(), c.codes) << c.what;
    if (c.remoteApk > 1) {
      EXPECT_TRUE(std::filesystem::is_empty(Storage())) << c.what;  // wiped, nothing fetched
      EXPECT_EQ(Read("Data/Question.json"), "old statements");
    }
  }
}

TEST_F(ContentUpdater, TheApplicationsBuildIsThePackagedOneEvenWithAStoredRelease) {
  Publish(2, {{"Data/Question.json", "v2 statements"}});
  ASSERT_EQ(Run().back(), E::eUpdateFinished);
  Package(1, {}, 2);  // the player installed build 2; the stored release (for build 1) stays in use
  Publish(3, {{"Data/Question.json", "v3 statements"}}, {}, 2);
  // Release 3 needs build 2. Judged by the stored release, made for build 1, it would end in
  // eNewAppRequired.
  EXPECT_EQ(Run(), (std::vector<int>{E::eNewVersionFound, E::eAssetUpdated, E::eUpdateFinished}));
  EXPECT_EQ(Read("Data/Question.json"), "v3 statements");
}

// Each case puts one bad release on the server, runs from an emptied storage folder and expects
// exact events and a log text, with the packaged content still in use afterwards.
TEST_F(ContentUpdater, DamagedAndHostileReleasesAreRefused) {
  TempDir outside;
  const std::string escape = outside.Path() + "x";
  const std::string zeros(3u << 20, '\0');
  updatetest::WriteZip(releaseDir_->File("Climb.zip"), {{"Data/ok.json", "1"}, {"../../x", "evil"}});
  updatetest::WriteZip(releaseDir_->File("Link.zip"), {{"Data/link", escape, true}});
  // Each entry of 3 MiB is under the 4 MiB bound of an asset, but 3 + 3 = 6 MiB is over the 5 MiB
  // bound of a release. The two Half archives reach the same sum across files: the first unpacks,
  // so its eAssetUpdated comes before the second one's eDecompressFail.
  updatetest::WriteZip(releaseDir_->File("Bomb.zip"), {{"a", zeros}, {"b", zeros}});
  updatetest::WriteZip(releaseDir_->File("Half1.zip"), {{"c", zeros}});
  updatetest::WriteZip(releaseDir_->File("Half2.zip"), {{"d", zeros}});
  limits.maxAssetBytes = 4u << 20;
  limits.maxReleaseBytes = 5u << 20;
  limits.maxTries = 1;
  struct Case {
    const char* what;
    // Called inside the loop, since the cases share one release folder and each has to change it
    // just before its own run.
    std::function<void()> publish;
    std::vector<int> codes;
    const char* logged;
  } cases[] = {
      {"wrong checksum",
       [&] {
         vx::Manifest m = Publish(2, {{"Data/Question.json", "new statements"}});
         // The file on the server is intact; only the manifest's checksum changes, and the
         // manifests have to be written again to carry it.
         m.assets["Data/Question.json"].sha256 = std::string(64, 'b');
         WriteManifests(m);
       },
       {E::eNewVersionFound, E::eUpdateAssetError, E::eUpdateFailed},
       "does not match its checksum"},
      {"file over the size bound",
       [&] {
         // One byte past 4194304. The size stated in the manifest is enough to refuse the release,
         // so eNewVersionFound does not come and no asset event follows.
         Publish(2, {{"Data/Big.bin", std::string((4u << 20) + 1, 'b')}});
       },
       {E::eManifestParseFail},
       "over the bound of 4194304"},
      {"archive entry ../../x",
       [&] { Publish(2, {}, {}, 1, {"Climb.zip"}); },
       {E::eNewVersionFound, E::eDecompressFail, E::eUpdateFailed},
       "leaves the storage folder"},
      {"symbolic link entry",
       [&] { Publish(2, {}, {}, 1, {"Link.zip"}); },
       {E::eNewVersionFound, E::eDecompressFail, E::eUpdateFailed},
       "is a symbolic link"},
      {"zip bomb",
       [&] { Publish(2, {}, {}, 1, {"Bomb.zip"}); },
       {E::eNewVersionFound, E::eDecompressFail, E::eUpdateFailed},
       "bound of a release"},
      {"two archives past the release bound together",
       [&] {
         Publish(2, {}, {}, 1, {"Half1.zip", "Half2.zip"});
       },
       {E::eNewVersionFound, E::eAssetUpdated, E::eDecompressFail, E::eUpdateFailed},
       "bound of a release"},
      {"manifest path with ..",
       [&] {
         // Publish first writes a good version file for release 2, so the updater gets as far as
         // the manifest that is then overwritten. The other cases with a broken or removed
         // manifest do the same.
         Publish(2, {});
         WriteFile(releaseDir_->File("project.manifest"),
                   "{\"dataVersion\": 2, \"packageUrl\": \"" + Base() +
                       "\", \"assets\": {\"Data/../../x\": {\"size\": 1, "
                       "\"sha256\": \"" +
                       std::string(64, 'a') + "\"}}}");
       },
       {E::eManifestParseFail},
       "leaves the storage folder"},
      {"manifest not JSON",
       [&] {
         Publish(2, {});
         WriteFile(releaseDir_->File("project.manifest"), "<html>oops</html>");
       },
       {E::eManifestParseFail},
       "the manifest is unusable (not JSON"},
      {"version file of wrong types",
       [&] {
         WriteFile(releaseDir_->File("version.manifest"), "{\"dataVersion\": \"2\", \"groupVersions\": []}");
       },
       {E::eManifestParseFail},
       "the version file is unusable"},
      {"manifest gone",
       [&] {
         Publish(2, {});
         std::filesystem::remove(releaseDir_->File("project.manifest"));
       },
       {E::eManifestDownloadFail},
       "the manifest could not be downloaded"},
  };
  for (const Case& c : cases) {
    std::filesystem::remove_all(Storage());
    c.publish();
    LogCapture log;
    EXPECT_EQ(Run(), c.codes) << c.what;
    EXPECT_TRUE(log.Contains(c.logged)) << c.what;
    EXPECT_FALSE(updater->DownloadFailedAssets()) << c.what;  // one try allowed here
    EXPECT_TRUE(std::filesystem::is_empty(outside.Path())) << c.what;
    EXPECT_FALSE(std::filesystem::exists(releaseDir_->File("x"))) << c.what;
    EXPECT_FALSE(std::filesystem::exists(Storage() + "project.manifest")) << c.what;
    EXPECT_EQ(Read("Data/Question.json"), "old statements") << c.what;
    EXPECT_EQ(updater->GetLocalDataVersion(), 1u) << c.what;
  }
}

TEST_F(ContentUpdater, FailedAssetsAreRetriedUntilTheTriesRunOut) {
  Publish(2, {{"Data/Question.json", "new statements"}, {"Resources/New.png", "png"}});
  // This fault has no count and is spent after one hit: the retry below gets the whole file
  // without a change to the server. With "count": 0, as used for release 3, it hits each try.
  server_->ArmFault(R"({"sid": "content", "fault": "truncate", "path": "Data/Question.json"})");
  EXPECT_EQ(Run(), (std::vector<int>{E::eNewVersionFound, E::eUpdateAssetError, E::eAssetUpdated,
                                     E::eUpdateFailed}));
  EXPECT_EQ(Read("Data/Question.json"), "old statements");  // nothing installed while one is missing
  EXPECT_FALSE(std::filesystem::exists(Storage() + "Resources/New.png"));
  events.clear();
  ASSERT_TRUE(updater->DownloadFailedAssets());
  // Only one eAssetUpdated: New.png was kept from the first run and is not fetched again.
  EXPECT_EQ(Finish(), (std::vector<int>{E::eAssetUpdated, E::eUpdateFinished}));
  EXPECT_EQ(Read("Data/Question.json"), "new statements");

  limits.maxTries = 3;
  Publish(3, {{"Data/Question.json", "newer statements"}});
  server_->ArmFault(R"({"sid": "content", "fault": "corrupt", "path": "Data/Question.json", "count": 0})");
  LogCapture log;
  Run();
  // Run was the first try. Two calls return true and add to it, the third returns false: 1 + 2 =
  // 3.
  int tries = 1;
  while (updater->DownloadFailedAssets()) {
    events.clear();
    EXPECT_EQ(Finish(), (std::vector<int>{E::eUpdateAssetError, E::eUpdateFailed}));
    ++tries;
  }
  EXPECT_EQ(tries, 3);
  EXPECT_TRUE(log.Contains("giving up after 3 failed tries"));
  EXPECT_EQ(Read("Data/Question.json"), "new statements");
}

TEST_F(ContentUpdater, AnUpdateCutShortIsNeverHalfUsed) {
  Publish(2, {{"Data/Question.json", "v2 statements"}});
  ASSERT_EQ(Run().back(), E::eUpdateFinished);

  // The game goes away while the second file of release 3 is still arriving.
  Publish(3, {{"Data/Question.json", "v3 statements"}, {"Resources/New.png", "png"}});
  server_->ArmFault(R"({"sid": "content", "fault": "slow", "path": "Resources/New.png", "seconds": 3})");
  Start();
  // Steps the scheduler by hand, since the update has to be left in the middle, with the first
  // file in and the slow one still on its way.
  while (std::none_of(events.begin(), events.end(), [](const E& e) { return e.code == E::eAssetUpdated; }))
    vx::Director::Get().GetScheduler().Update(1.0f / 60);
  updater.reset();
  WriteFile(Storage() + ".update/Resources/New.png.part", "pn");  // what a kill mid-write leaves
  EXPECT_EQ(Read("Data/Question.json"), "v2 statements");

  // The next start without network reads release 2 whole; with network it completes release 3.
  updater = std::make_unique<vx::ContentUpdater>(kManifest, Storage(), limits);
  EXPECT_EQ(Read("Data/Question.json"), "v2 statements");
  EXPECT_EQ(Read("Resources/New.png"), "");
  EXPECT_EQ(Run(), (std::vector<int>{E::eNewVersionFound, E::eAssetUpdated, E::eUpdateFinished}));
  const auto resumed = std::find_if(events.begin(), events.end(), [](const E& e) {
    return e.code == E::eUpdateProgression && e.asset == E::eAssetFile;
  });
  ASSERT_NE(resumed, events.end());
  // Staged are the 13 bytes of "v3 statements" out of 16, the other 3 being "png", so about 81
  // percent is in before New.png is fetched.
  EXPECT_GT(resumed->percent, 0.0f);  // the file staged before counts as fetched
  EXPECT_LT(resumed->percent, 100.0f);
  EXPECT_EQ(Read("Data/Question.json"), "v3 statements");
  EXPECT_EQ(Read("Resources/New.png"), "png");
}

// No Run follows: the constructor finds the staged manifest and file, puts them in place and
// removes the staging folder, without asking the server.
TEST_F(ContentUpdater, ACompletelyStagedReleaseIsInstalledAtTheNextStart) {
  vx::Manifest m = Publish(2, {{"Data/Question.json", "v2 statements"}});
  WriteFile(Storage() + ".update/Data/Question.json", "v2 statements");
  WriteFile(Storage() + ".update/project.manifest", m.Write());  // every file was in when the game stopped
  updater = std::make_unique<vx::ContentUpdater>(kManifest, Storage(), limits);
  EXPECT_EQ(updater->GetLocalDataVersion(), 2u);
  EXPECT_EQ(Read("Data/Question.json"), "v2 statements");
  EXPECT_FALSE(std::filesystem::exists(Storage() + ".update"));
}

TEST_F(ContentUpdater, AReleaseThatCannotBePutInPlaceLeavesOnlyThePackagedContent) {
  Publish(2, {{"Data/Question.json", "v2 statements"}});
  ASSERT_EQ(Run().back(), E::eUpdateFinished);
  // Release 3 turns a file into a folder the device cannot make: a file stands in the way.
  Publish(3, {{"Data/Question.json", "v3 statements"}, {"Resources/New.png", "png"}});
  // The files can be fetched, but Resources/New.png needs a folder of this name, so putting them
  // in place fails. Release 2 may be partly replaced by then, so the whole storage is given up and
  // the packaged text is read, not v2.
  WriteFile(Storage() + "Resources", "a file where the folder goes");
  LogCapture log;
  EXPECT_EQ(Run().back(), E::eUpdateFailed);
  EXPECT_FALSE(updater->DownloadFailedAssets());  // nothing to fetch again
  EXPECT_TRUE(log.Contains("stored content removed"));
  EXPECT_EQ(Read("Data/Question.json"), "old statements");  // neither release half in use
}

TEST_F(ContentUpdater, ASearchPathOfTheReleaseIsReadFirst) {
  vx::Manifest m = Publish(2, {{"hd/Data/Question.json", "sharp statements"}, {"Data/Question.json", "v2"}});
  m.searchPaths = {"hd"};
  // Publish has already written the manifests without the search path, so they are written again.
  WriteManifests(m);
  ASSERT_EQ(Run().back(), E::eUpdateFinished);
  // The order is hd in the storage folder, then the storage folder itself, then the packaged
  // files, so hd wins over "v2".
  EXPECT_EQ(Read("Data/Question.json"), "sharp statements");
  EXPECT_EQ(Read("Data/Level.json"), "levels");  // the packaged files stay behind both
}

}  // namespace
