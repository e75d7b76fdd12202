// The whole launch headless: managers created, logo for three seconds, then loading;
// background stops the frame loop; shutdown leaves nothing running.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "Base/MyEvent.h"
#include "Base/MySingleton.h"
#include "Base/Receivers.h"
#include "Engine/assets/FileUtils.h"
#include "Engine/audio/AudioEngine.h"
#include "Engine/scene/Director.h"
#include "Engine/testing/HeadlessDriver.h"
#include "GameApp.h"
#include "PreMgr/MySceneMgr.h"
#include "PreMgr/MyScreenMgr.h"

namespace {

struct SceneLog : RecvSceneChange {
  std::vector<std::pair<int, int>> seen;  // (phase, current)
  bool workRootReady = false;
  void OnEventSceneChange(vx::EventCustom* e) override {
    const auto* c = static_cast<SceneChangeData*>(e->GetUserData());
    seen.emplace_back(c->phase, c->current);
    // The screen manager listens at priority 1: by now it has built the new work root.
    workRootReady = MySingleton<MyScreenMgr>::GetInstance()->workRoot_ != nullptr;
  }
};

TEST(Launch, LogoThenLoadingAndAQuietBackground) {
  vx::AudioEngine::Init(vx::AudioBackendKind::kNull);
  vx::HeadlessDriver driver({720, 1280});
  vx::FileUtils::Get().SetSearchPaths({VX_TEST_CONTENT});
  SceneLog log;
  log.RegistEventSceneChange();
  {
    GameApp app;
    app.InitGLContextAttrs();
    ASSERT_TRUE(app.ApplicationDidFinishLaunching());
    EXPECT_EQ(vx::Director::Get().GetView()->GetTitle(), "Vantorix");
    EXPECT_EQ(vx::Director::Get().GetVisibleSize(), vx::Size(720, 1280));
    EXPECT_TRUE(log.workRootReady);

    driver.Step(2);
    EXPECT_EQ(log.seen, (std::vector<std::pair<int, int>>{{0, eSceneLogo}, {1, eSceneLogo}}));

    app.ApplicationDidEnterBackground();
    driver.Step(600);  // ten seconds in the background are never stepped
    EXPECT_EQ(log.seen.size(), 2u);
    app.ApplicationWillEnterForeground();

    driver.StepSeconds(3.0f);
    EXPECT_EQ(log.seen, (std::vector<std::pair<int, int>>{
                            {0, eSceneLogo}, {1, eSceneLogo}, {0, eSceneLoading}, {1, eSceneLoading}}));
    vx::Director::Get().End();
    driver.Step(1);
  }
  EXPECT_EQ(vx::Director::Get().GetRunningScene(), nullptr);
  // The run ended before loading read the profile: shutdown writes none (it would lack its name).
  EXPECT_FALSE(std::filesystem::exists(vx::FileUtils::Get().GetWritablePath() + "adb.bin"));
}

}  // namespace
