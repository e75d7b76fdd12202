// The loading scene: its steps one a frame, the progress texts, the home scene as soon as
// preloading is done, and what it does with each event of a content updater.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Base/MyEvent.h"
#include "Engine/platform/Settings.h"
#include "Engine/render/offscreen/OffscreenRenderer.h"
#include "Engine/scene/Director.h"
#include "Engine/ui/Text.h"
#include "PreMgr/MyResourceMgr.h"
#include "PreMgr/MySceneMgr.h"
#include "Scene/LoadingScene.h"
#include "screens/home/HomeFixture.h"
#include "support/Screenshot.h"
#include "support/TextGeometry.h"

namespace {

using hometest::HomeFixture;
using vx::AssetsEvent;

// An updater the test drives: it records what the scene asks and sends the events it is told.
class ScriptedUpdater : public vx::AssetsUpdater {
 public:
  // Kept apart from the updater because the factory gives the updater away as a unique_ptr. The
  // test goes on reading the counters and calling the listener through this struct, whoever owns
  // the updater by then.
  struct Script {
    bool manifestLoaded = true;
    uint32_t localVersion = 7;
    int updates = 0;
    int retries = 0;
    int triesAllowed = 100;  // retries the updater agrees to before it gives up
    std::string manifest;
    std::string storage;
    Listener listener;
  };
  // The script is borrowed, not owned, so it has to outlive the updater.
  explicit ScriptedUpdater(Script* script) : script_(script) {}
  bool IsLocalManifestLoaded() const override { return script_->manifestLoaded; }
  uint32_t GetLocalDataVersion() const override { return script_->localVersion; }
  void SetListener(Listener listener) override { script_->listener = std::move(listener); }
  void Update() override { ++script_->updates; }
  // Counts the call before comparing. With triesAllowed = 2, calls one and two return true and the
  // third returns false, leaving retries at 3.
  bool DownloadFailedAssets() override { return ++script_->retries <= script_->triesAllowed; }

 private:
  Script* script_;
};

class Loading : public HomeFixture {
 protected:
  // The step is static and would carry over from an earlier test, so it is put back before a scene
  // is made. The resource table is loaded after the base has chosen the tables; by default its
  // preload list is empty.
  explicit Loading(const std::string& tables = "nopreload") : HomeFixture(tables) {
    LoadingScene::ResetStep();
    MySingleton<MyResourceMgr>::GetInstance()->InitData();
  }
  // The factory is global and its lambda captures this fixture, so it must not stay behind.
  ~Loading() override { vx::AssetsUpdater::SetFactory(nullptr); }

  void Start() {
    vx::Scene* scene = LoadingScene::CreateScene();
    vx::Director::Get().RunWithScene(scene);
    for (vx::Node* child : scene->GetChildren())
      if (auto* found = dynamic_cast<LoadingScene*>(child)) layer = found;
    ASSERT_NE(layer, nullptr);
    label = layer->GetPercentLabel();  // read after the scene has gone, too
  }
  // Call it before Start, along with any change to the script, so that the scene finds the network
  // setting, the factory and the scripted answers in place. The factory also notes the two paths
  // the scene passes in.
  void UseUpdater() {
    vx::Settings::Get().Set("network", "true");
    vx::AssetsUpdater::SetFactory([this](const std::string& manifest, const std::string& storage) {
      script.manifest = manifest;
      script.storage = storage;
      return std::make_unique<ScriptedUpdater>(&script);
    });
  }
  // Plays the updater's part by calling the listener the scene handed over. The assertion fails if
  // no scene has set one yet. The defaults let a test name just the fields its event needs.
  void Send(int code, float percent = 0, AssetsEvent::Asset asset = AssetsEvent::eAssetFile,
            uint32_t remote = 0) {
    ASSERT_TRUE(script.listener);
    AssetsEvent event;
    event.code = code;
    event.percent = percent;
    event.asset = asset;
    event.remoteDataVersion = remote;
    script.listener(event);
  }
  static int Scene() { return MySingleton<MySceneMgr>::GetInstance()->GetCurrentScene(); }
  std::string Label() const { return label->GetString(); }

  LoadingScene* layer = nullptr;
  // A counted reference keeps the text alive once the home scene has replaced the loading layer;
  // the plain layer pointer gives no such hold.
  vx::RefPtr<vx::ui::Text> label;
  ScriptedUpdater::Script script;
};

TEST_F(Loading, WithoutNetworkTheStepsRunOneAFrameAndTheHomeFollows) {
  Start();
  EXPECT_EQ(Label(), "Loading Percent = 24.6");
  EXPECT_EQ(layer->GetFileNameLabel()->GetString(), "patch.dat");
  EXPECT_FALSE(layer->GetMessage()->IsVisible());
  std::vector<int> steps;
  std::vector<std::string> labels;
  // The bound of eight frames turns a stuck load into a failed comparison instead of an endless
  // loop.
  for (int frame = 0; frame < 8 && Scene() == eSceneLoading; ++frame) {
    Step();
    steps.push_back(LoadingScene::GetStep());
    // Records a text when it differs from the last one, so the list holds changes and not frames.
    if (labels.empty() || labels.back() != Label()) labels.push_back(Label());
  }
  // Frame 1 puts the scene on stage; then one step a frame; the empty preload list says 100 at
  // once, so the home scene is built in the frame of the last step.
  EXPECT_EQ(steps, (std::vector<int>{0, 1, 2, 3, 4}));
  Step();
  EXPECT_EQ(MySingleton<MySceneMgr>::GetInstance()->GetChange().phase, 1);  // and on stage the next
  EXPECT_EQ(labels, (std::vector<std::string>{"Loading Percent = 24.6", "Loading Resource 100%"}));
  EXPECT_EQ(Scene(), eSceneWait);
}

class LoadingWithSheets : public Loading {
 protected:
  // Passes other tables than the base's default, ones whose preload list has rows.
  LoadingWithSheets() : Loading("") {}
};

TEST_F(LoadingWithSheets, ProgressCountsUpToAHundred) {
  const size_t rows = MySingleton<MyResourceMgr>::GetInstance()->GetRowCount();
  ASSERT_GT(rows, 0u);
  Start();
  std::vector<std::string> labels;
  for (int frame = 0; frame < 200 && Scene() == eSceneLoading; ++frame) {
    Step();
    if (labels.empty() || labels.back() != Label()) labels.push_back(Label());
  }
  ASSERT_GE(labels.size(), 3u);
  EXPECT_EQ(labels.front(), "Loading Percent = 24.6");
  EXPECT_EQ(labels[1], "Loading Resource 0%");
  EXPECT_EQ(labels.back(), "Loading Resource 100%");
  // One text from the start, one for 0%, then a new one for each row. Three rows would give five
  // texts, the fifth being 100%.
  EXPECT_EQ(labels.size(), rows + 2);
  EXPECT_EQ(Scene(), eSceneWait);
}

TEST_F(Loading, AnUpdaterRunsBeforeTheStepsAndItsEndsContinueLoading) {
  // Each of these five codes ends the update, whether it failed or had nothing left to do, and
  // loading must go on to the home scene.
  for (int code :
       {AssetsEvent::eNoLocalManifest, AssetsEvent::eManifestDownloadFail, AssetsEvent::eManifestParseFail,
        AssetsEvent::eAlreadyUpToDate, AssetsEvent::eUpdateFinished}) {
    // The round before ran through all the steps, so the static counter has to go back to 0.
    LoadingScene::ResetStep();
    UseUpdater();
    Start();
    Step(3);
    EXPECT_EQ(script.updates, 1) << code;
    EXPECT_EQ(script.manifest, "projectAndroid.manifest");
    // Only the end of the storage path is compared; the folder above it is left open.
    EXPECT_EQ(script.storage.substr(script.storage.size() - 3), "Res");
    EXPECT_EQ(LoadingScene::GetStep(), 0) << code;  // waiting for the updater
    Send(code);
    Step(6);
    EXPECT_EQ(Scene(), eSceneWait) << code;
    // Resets the counters, so that updates is 1 again in the next round, and drops the listener of
    // the scene that has finished.
    script = {};
  }
}

TEST_F(Loading, UpdaterEventsShowVersionsAndProgressAndRetryFailures) {
  UseUpdater();
  Start();
  Step();
  vx::Node* root = vx::Director::Get().GetRunningScene();
  EXPECT_EQ(TextOf(root, "Version_Number_1"), "7");
  // The label showed the script's local version, 7; the remote version carried by the event takes
  // its place.
  Send(AssetsEvent::eNewVersionFound, 0, AssetsEvent::eAssetFile, 9);
  EXPECT_EQ(TextOf(root, "Version_Number_1"), "9");
  // Percentages are printed with two decimals: 12.5 becomes 12.50, and 99.994 becomes 99.99
  // without reaching 100. Ordinary files have no prefix.
  struct {
    AssetsEvent::Asset asset;
    float percent;
    const char* text;
  } progress[] = {{AssetsEvent::eAssetVersionFile, 12.5f, "Version file: 12.50%"},
                  {AssetsEvent::eAssetManifest, 50, "Manifest file: 50.00%"},
                  {AssetsEvent::eAssetFile, 99.994f, "99.99%"}};
  for (const auto& p : progress) {
    Send(AssetsEvent::eUpdateProgression, p.percent, p.asset);
    EXPECT_EQ(Label(), p.text);
  }
  // None of these three asks for a retry: the count of 2 checked below comes from the two
  // eUpdateFailed events alone.
  for (int code : {AssetsEvent::eAssetUpdated, AssetsEvent::eUpdateAssetError, AssetsEvent::eDecompressFail})
    Send(code);
  Send(AssetsEvent::eUpdateFailed);
  Send(AssetsEvent::eUpdateFailed);
  EXPECT_EQ(script.retries, 2);
  {
    LogCapture log;
    Send(12);
    EXPECT_TRUE(log.Contains("LoadingScene::onAssetsEvent unsupport 12"));
  }
  // Ten frames are more than the steps need, so a load released by mistake would show up here.
  Step(10);
  EXPECT_EQ(LoadingScene::GetStep(), 0);  // none of these ends the update
  EXPECT_EQ(Scene(), eSceneLoading);
}

TEST_F(Loading, ANewerApplicationStopsHereWithTheStoreButton) {
  vx::Settings::Get().Set("storeUrl", "https://store.test/vantorix");
  UseUpdater();
  Start();
  Step();
  Send(AssetsEvent::eNewAppRequired);
  EXPECT_EQ(opened, std::vector<std::string>{"https://store.test/vantorix"});
  ASSERT_TRUE(layer->GetMessage()->IsVisible());
  Step();
  Tap(Find(layer->GetMessage(), "MessageY_Y"));
  EXPECT_EQ(opened.size(), 2u);
  // Pressing the button opens the store again but does not release the steps, however long the
  // player waits.
  StepSeconds(2);
  EXPECT_EQ(LoadingScene::GetStep(), 0);
  EXPECT_EQ(Scene(), eSceneLoading);
}

TEST_F(Loading, AnUpdateThatKeepsFailingIsGivenUpAndLoadingGoesOn) {
  UseUpdater();
  // Two failures are answered with a retry and the scene keeps waiting. The third retry is
  // refused, and that refusal lets the steps run.
  script.triesAllowed = 2;
  Start();
  Step();
  Send(AssetsEvent::eUpdateFailed);
  Send(AssetsEvent::eUpdateFailed);
  Step(6);
  EXPECT_EQ(Scene(), eSceneLoading);  // retrying
  Send(AssetsEvent::eUpdateFailed);   // the updater gives up
  Step(6);
  EXPECT_EQ(script.retries, 3);
  EXPECT_EQ(Scene(), eSceneWait);
}

TEST_F(Loading, WithoutALocalManifestTheUpdateIsSkipped) {
  UseUpdater();
  // The scene asks this before updating, so Update is not called and the steps run without waiting
  // for an event.
  script.manifestLoaded = false;
  Start();
  Step(6);
  EXPECT_EQ(script.updates, 0);
  EXPECT_EQ(Scene(), eSceneWait);
}

// The message that a newer application is needed, as the screenshot set shows it.
TEST_F(Loading, TheNewerApplicationMessageShot) {
  UseUpdater();
  Start();
  Step();
  Send(AssetsEvent::eNewAppRequired);
  StepSeconds(0.5f);
  vx::OffscreenRenderer renderer;
  vx::Director::Get().SetRenderer(&renderer);
  Step();
  // The renderer is a local of this test, so the director must let go of it before it is
  // destroyed.
  vx::Director::Get().SetRenderer(nullptr);
  EXPECT_GT(WriteShot(renderer, "home-loading-newer-application.png", 8), 40u);
  EXPECT_THAT(TextGeometryProblems(layer), ::testing::IsEmpty());
}

}  // namespace
