// Start-up with damaged content: a missing layout, a broken picture or an empty table is logged
// and the game still goes from the logo through loading to the home scene.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "Engine/assets/FileUtils.h"
#include "Engine/audio/AudioEngine.h"
#include "Engine/render/offscreen/OffscreenRenderer.h"
#include "Engine/scene/Director.h"
#include "Engine/testing/HeadlessDriver.h"
#include "GameApp.h"
#include "Scene/LoadingScene.h"
#include "UI/UITop.h"
#include "integration/GameLaunch.h"
#include "support/TempDir.h"
#include "support/game/CoreFixture.h"

namespace {

using gamelaunch::HomeOnStage;
using gamelaunch::ReadContent;

TEST(StartupBadContent, DamagedContentIsLoggedAndTheHomeScreenStillOpens) {
  struct Case {
    const char* file;
    const char* bytes;  // null: the file is removed
    const char* logged;
  } cases[] = {
      // First: pictures are kept by name once drawn, and the later launches draw the barn.
      {"Resources/UI/Home/Barn.png", "not a picture", "Barn.png"},
      {"UI/Wait.csb", nullptr, "UI/Wait.csb"},
      {"UI/PlayersInfo.csb", "{\"Root\": [", "UI/PlayersInfo.csb"},
      {"Resources/UI/MatchSheet.json", "{\"frames\": 3", "MatchSheet.json"},
      {"Data/Event.json", "", "Data/Event.json"},
      {"Data/Level.json", "", "Data/Level.json"},
  };
  vx::AudioEngine::Init(vx::AudioBackendKind::kNull);
  for (const Case& c : cases) {
    TempDir content;
    std::filesystem::copy(VX_TEST_CONTENT, content.Path(), std::filesystem::copy_options::recursive);
    const std::string target = content.File(c.file);
    if (c.bytes == nullptr) {
      std::filesystem::remove(target);
    } else {
      std::ofstream(target, std::ios::binary | std::ios::trunc) << c.bytes;
    }
    TempDir data(true);
    vx::Director::Get().Reset();  // a clean director for every launch
    vx::HeadlessDriver driver({640, 1136});
    vx::FileUtils::Get().SetSearchPaths({content.Path()});
    LogCapture log;
    ReadContent();
    LoadingScene::ResetStep();
    UITop::ResetFirstOfRun();
    {
      GameApp app;
      ASSERT_TRUE(app.ApplicationDidFinishLaunching());
      for (int frame = 0; frame < 600 && !HomeOnStage(); ++frame) driver.Step(1);
      EXPECT_TRUE(HomeOnStage()) << c.file;
      driver.Step(60);  // a second on the home screen, the last frame drawn
      vx::OffscreenRenderer renderer;
      vx::Director::Get().SetRenderer(&renderer);
      driver.Step(1);
      vx::Director::Get().SetRenderer(nullptr);
      EXPECT_TRUE(HomeOnStage()) << c.file;
      vx::Director::Get().End();
      driver.Step(1);
    }
    EXPECT_TRUE(log.Contains(c.logged)) << c.file;
  }
  vx::FileUtils::Get().SetSearchPaths({VX_TEST_CONTENT});
  ReadContent();
}

}  // namespace
