// The content update of a whole launch against releases that vxtool cuts and the reference
// server serves: a new release is fetched with progress texts and the next match draws from its
// table; the next start finds nothing newer; a release for a newer application stops at the
// store button; a download cut short is never read; hostile releases leave the game reaching
// its home screen with nothing written outside "Res".
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "Engine/assets/FileUtils.h"
#include "Engine/audio/AudioEngine.h"
#include "Engine/platform/Settings.h"
#include "Engine/platform/UrlOpener.h"
#include "Engine/scene/Director.h"
#include "Engine/testing/HeadlessDriver.h"
#include "Engine/update/Manifest.h"
#include "Engine/update/Sha256.h"
#include "GameApp.h"
#include "Scene/LoadingScene.h"
#include "UI/UITop.h"
#include "integration/GameLaunch.h"
#include "support/Command.h"
#include "support/LogCapture.h"
#include "support/ReferenceServer.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using gamelaunch::HomeOnStage;
using gamelaunch::ReadContent;

constexpr const char* kMarker = " (v2)";

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

LoadingScene* Loading() {
  vx::Scene* scene = vx::Director::Get().GetRunningScene();
  if (scene == nullptr) return nullptr;
  for (vx::Node* child : scene->GetChildren())
    if (auto* loading = dynamic_cast<LoadingScene*>(child)) return loading;
  return nullptr;
}

class ContentUpdate : public ::testing::Test {
 protected:
  ContentUpdate() : server_(ReferenceServer::Options{false, "", {"--content-dir", release_.Path()}}) {
    vx::AudioEngine::Init(vx::AudioBackendKind::kNull);
    fs::copy(VX_TEST_CONTENT, shipped_.Path(), fs::copy_options::recursive);
    // The shipped manifest announces its releases on the test's server.
    std::string manifest = ReadFile(shipped_.File("projectAndroid.manifest"));
    manifest =
        std::regex_replace(manifest, std::regex("https://content\\.example\\.invalid/vantorix/"), Base());
    std::ofstream(shipped_.File("projectAndroid.manifest"), std::ios::trunc) << manifest;
    fs::copy(shipped_.Path(), next_.Path(), fs::copy_options::recursive);
    vx::Settings::Get().Set("serverUrl", server_.Url());
    vx::Settings::Get().Set("contentRetryDelayMs", "20");
    vx::Settings::Get().Set("contentUpdateTries", "2");
    vx::Settings::Get().Set("storeUrl", "https://store.test/vantorix");
    previousOpener_ = vx::UrlOpener::SetHandler([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
  }
  ~ContentUpdate() override {
    vx::UrlOpener::SetHandler(previousOpener_);
    for (const char* key : {"serverUrl", "contentRetryDelayMs", "contentUpdateTries", "storeUrl"})
      vx::Settings::Get().Set(key, "");
    vx::Settings::Get().Set("network", "false");
    vx::FileUtils::Get().SetSearchPaths({VX_TEST_CONTENT});
    ReadContent();
  }

  std::string Base() const { return server_.Url() + "content/"; }
  std::string Res() const { return data_.File("Res/"); }

  // The next release: every statement of the table changed, and one new picture.
  void ChangeTableAndAddPicture() {
    const std::string table = ReadFile(next_.File("Data/Question.json"));
    std::ofstream(next_.File("Data/Question.json"), std::ios::trunc)
        << std::regex_replace(table, std::regex("(\"C\": \"[^\"]*)\""), std::string("$1") + kMarker + "\"");
    fs::create_directories(next_.File("Resources/New"));
    fs::copy_file(next_.File("PAD01.png"), next_.File("Resources/New/Badge.png"));
  }
  void Cut(const std::string& extra) {
    const CommandRun run =
        RunCommand(std::string(VX_BIN_DIR) + "/vxtool content release " + next_.Path() + " --base-url " +
                   Base() + " --out " + release_.Path() + " " + extra + " 2>&1");
    ASSERT_EQ(run.status, 0) << run.output;
  }

  // Writes the zip "Art.zip" into the release with Python's zipfile (which writes any entry it
  // is told to) and lists it in the release's manifest as an archive to unpack.
  void AddArchive(const std::string& lines) {
    const std::string zip = release_.File("Art.zip");
    const CommandRun run = RunCommand("python3 -c \"import zipfile; z = zipfile.ZipFile('" + zip +
                                      "', 'w', zipfile.ZIP_DEFLATED); " + lines + "; z.close()\" 2>&1");
    ASSERT_EQ(run.status, 0) << run.output;
    vx::Manifest manifest;
    std::string error;
    ASSERT_TRUE(vx::Manifest::Parse(ReadFile(release_.File("project.manifest")), false, manifest, error))
        << error;
    const std::string bytes = ReadFile(zip);
    manifest.assets["Art.zip"] = {bytes.size(), vx::Sha256::Hex(bytes.data(), bytes.size()), true};
    std::ofstream(release_.File("project.manifest"), std::ios::trunc) << manifest.Write();
  }

  // One launch, as a fresh process would start: the packaged content only in the search path.
  // Runs until the home screen is on stage (true) or `frames` have passed; `stop` ends it early,
  // as if the game were killed.
  bool Launch(bool network, int frames = 3000, const std::function<bool()>& stop = nullptr) {
    labels.clear();
    vx::Settings::Get().Set("network", network ? "true" : "false");
    vx::Director::Get().Reset();
    vx::HeadlessDriver driver({640, 1136});
    vx::FileUtils::Get().SetSearchPaths({shipped_.Path()});
    LoadingScene::ResetStep();
    UITop::ResetFirstOfRun();
    bool home = false;
    {
      GameApp app;
      EXPECT_TRUE(app.ApplicationDidFinishLaunching());
      for (int frame = 0; frame < frames && !home && !(stop && stop()); ++frame) {
        driver.Step(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));  // downloads arrive meanwhile
        if (LoadingScene* loading = Loading()) {
          const std::string label = loading->GetPercentLabel()->GetString();
          if (labels.empty() || labels.back() != label) labels.push_back(label);
          message = loading->GetMessage()->IsVisible();
        }
        home = HomeOnStage();
      }
      vx::Director::Get().End();
      driver.Step(1);
    }
    ReadContent();  // shutdown cleared the tables; read what this launch's search path finds
    return home;
  }
  bool Saw(const std::string& label) const {
    return std::find(labels.begin(), labels.end(), label) != labels.end();
  }

  // The statements the next match on the first stage draws, the way the battle scene draws them.
  static std::vector<std::string> MatchStatements() {
    const StageData* stage = MySingleton<MyStageDataMgr>::GetInstance()->GetData(1);
    const SubjectData* subject = MySingleton<MySubjectDataMgr>::GetInstance()->GetRandomSubject(
        stage->LevelID, stage->Level_QuestionNB);
    std::vector<std::string> texts;
    for (const QuestionData* question : subject->GetQuestionList()) texts.push_back(question->C);
    return texts;
  }
  // Whether the next match draws statements, all from the released table (or none from it).
  static bool DrawsFromRelease(bool released) {
    const std::vector<std::string> texts = MatchStatements();
    return !texts.empty() && std::all_of(texts.begin(), texts.end(), [released](const std::string& text) {
      return text.ends_with(kMarker) == released;
    });
  }

  TempDir release_;
  ReferenceServer server_;
  TempDir shipped_;
  TempDir next_;
  TempDir data_{true};
  vx::UrlOpener::Handler previousOpener_;
  std::vector<std::string> labels;
  std::vector<std::string> opened;
  bool message = false;
};

TEST_F(ContentUpdate, ANewReleaseIsFetchedAtStartAndTheNextMatchDrawsFromIt) {
  ASSERT_TRUE(server_.IsRunning()) << server_.Log();
  ChangeTableAndAddPicture();
  Cut("--data-version 2");
  ASSERT_TRUE(Launch(true)) << server_.Log();
  EXPECT_EQ(labels.front(), "Loading Percent = 24.6");
  EXPECT_TRUE(Saw("Version file: 100.00%"));
  EXPECT_TRUE(Saw("Manifest file: 100.00%"));
  EXPECT_TRUE(Saw("100.00%"));
  EXPECT_EQ(labels.back().rfind("Loading Resource ", 0), 0u);
  EXPECT_EQ(ReadFile(Res() + "Data/Question.json"), ReadFile(next_.File("Data/Question.json")));
  EXPECT_EQ(ReadFile(Res() + "Resources/New/Badge.png"), ReadFile(next_.File("PAD01.png")));
  EXPECT_FALSE(fs::exists(Res() + "Data/Level.json"));  // unchanged: the packaged file serves
  EXPECT_TRUE(DrawsFromRelease(true));

  // The next start: nothing newer, straight on with the downloaded content.
  ASSERT_TRUE(Launch(true));
  EXPECT_TRUE(Saw("Version file: 100.00%"));
  EXPECT_FALSE(Saw("Manifest file: 100.00%"));
  EXPECT_TRUE(DrawsFromRelease(true));
}

TEST_F(ContentUpdate, AReleaseForANewerApplicationWipesResAndStopsAtTheStoreButton) {
  ChangeTableAndAddPicture();
  Cut("--data-version 2");
  ASSERT_TRUE(Launch(true));
  Cut("--data-version 3 --apk-version 2");
  EXPECT_FALSE(Launch(true, 600));
  EXPECT_TRUE(message);
  EXPECT_EQ(opened, std::vector<std::string>{"https://store.test/vantorix"});
  EXPECT_TRUE(fs::is_empty(Res()));
  EXPECT_EQ(LoadingScene::GetStep(), 0);  // loading never went on
}

TEST_F(ContentUpdate, ADownloadCutShortIsNeverRead) {
  ChangeTableAndAddPicture();
  Cut("--data-version 2");
  server_.ArmFault(R"({"sid": "content", "fault": "slow", "path": "Data/Question.json", "seconds": 4})");
  // The game goes away while the table is halfway down.
  const auto started = std::chrono::steady_clock::now();
  EXPECT_FALSE(Launch(true, 100000,
                      [&] { return std::chrono::steady_clock::now() - started > std::chrono::seconds(2); }));
  EXPECT_TRUE(fs::exists(Res() + ".update/Resources/New/Badge.png"));  // fetched, waiting for the rest
  EXPECT_FALSE(fs::exists(Res() + "Resources/New/Badge.png"));
  EXPECT_FALSE(fs::exists(Res() + "Data/Question.json"));
  EXPECT_FALSE(fs::exists(Res() + "project.manifest"));

  ASSERT_TRUE(Launch(false));  // no network: the packaged table, whole
  EXPECT_TRUE(DrawsFromRelease(false));
  ASSERT_TRUE(Launch(true));  // with network the update is done again
  EXPECT_TRUE(DrawsFromRelease(true));
}

TEST_F(ContentUpdate, HostileReleasesAreRefusedAndTheGameReachesHome) {
  ChangeTableAndAddPicture();
  const std::string sum(64, 'a');
  struct Case {
    const char* what;
    std::string manifest;  // replaces the cut release's manifest when not empty
    const char* fault;     // armed on the table when not null
    const char* archive;   // Python lines that fill the zip "z", sent as the archive "Art.zip"
    const char* logged;
  } cases[] = {
      {"manifest path with ..",
       "{\"dataVersion\": 5, \"packageUrl\": \"" + Base() +
           "\", \"assets\": {\"../../x\": {\"size\": 4, \"sha256\": \"" + sum + "\"}}}",
       nullptr, nullptr, "leaves the storage folder"},
      {"absolute path",
       "{\"dataVersion\": 5, \"packageUrl\": \"" + Base() +
           "\", \"assets\": {\"/tmp/x\": {\"size\": 4, \"sha256\": \"" + sum + "\"}}}",
       nullptr, nullptr, "leaves the storage folder"},
      {"file over the size bound",
       "{\"dataVersion\": 5, \"packageUrl\": \"" + Base() +
           "\", \"assets\": {\"Data/Huge.bin\": {\"size\": 9000000, \"sha256\": \"" + sum + "\"}}}",
       nullptr, nullptr, "is over the bound of 8388608"},
      {"manifest of wrong types", "{\"dataVersion\": \"5\", \"assets\": []}", nullptr, nullptr,
       "the manifest is unusable"},
      {"manifest not JSON", "", R"({"sid": "content", "fault": "badmanifest", "path": "project.manifest"})",
       nullptr, "the manifest is unusable (not JSON"},
      {"wrong checksum", "",
       R"({"sid": "content", "fault": "corrupt", "path": "Data/Question.json", "count": 0})", nullptr,
       "giving up after 2 failed tries"},
      {"asset gone", "",
       R"({"sid": "content", "fault": "notfound", "path": "Data/Question.json", "count": 0})", nullptr,
       "giving up after 2 failed tries"},
      {"archive entry ../../x", "", nullptr, "z.writestr('Data/ok.json', '1'); z.writestr('../../x', 'evil')",
       "archive \"Art.zip\" refused (entry \"../../x\" leaves the storage folder)"},
      {"symbolic link entry", "", nullptr,
       "i = zipfile.ZipInfo('Data/link'); i.create_system = 3; i.external_attr = 0o120777 << 16; "
       "z.writestr(i, '/etc/passwd')",
       "archive \"Art.zip\" refused (entry \"Data/link\" is a symbolic link)"},
      {"zip bomb", "", nullptr, "z.writestr('Data/a.bin', bytes(70 << 20))",
       "archive \"Art.zip\" refused (entry \"Data/a.bin\" is over the bound of one file)"},
  };
  for (const Case& c : cases) {
    fs::remove_all(Res());
    Cut("--data-version 5");
    if (!c.manifest.empty()) std::ofstream(release_.File("project.manifest"), std::ios::trunc) << c.manifest;
    if (c.archive != nullptr) AddArchive(c.archive);
    server_.ClearFaults();
    if (c.fault != nullptr) server_.ArmFault(c.fault);
    LogCapture log;
    EXPECT_TRUE(Launch(true)) << c.what;
    EXPECT_TRUE(log.Contains(c.logged)) << c.what;
    EXPECT_FALSE(fs::exists(Res() + "project.manifest")) << c.what;
    EXPECT_FALSE(fs::exists("/tmp/x")) << c.what;
    EXPECT_FALSE(fs::exists(data_.File("x"))) << c.what;
    EXPECT_FALSE(fs::exists(Res() + "Data/link")) << c.what;
    EXPECT_TRUE(DrawsFromRelease(false)) << c.what;
  }
}

}  // namespace
