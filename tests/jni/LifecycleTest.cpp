// The game driven through GameNative as the Java host drives it: the logo's three seconds and
// the loading scene after it, the loading scene's calls to the host, the background that stops
// the frames, and a touch at a home-screen building that opens its panel.
#include <gtest/gtest.h>

#include "Base/MySingleton.h"
#include "Base/UIBase.h"
#include "Engine/scene/Director.h"
#include "Engine/scene/Scene.h"
#include "Engine/testing/HeadlessDriver.h"
#include "Engine/ui/Text.h"
#include "PreMgr/MySceneMgr.h"
#include "PreMgr/MyUIMgr.h"
#include "tests/jni/GameDriver.h"
#include "tests/jni/Jvm.h"

namespace {

using jnitest::GameDriver;
using jnitest::HostKind;
using jnitest::Jvm;

int Scene() {
  return MySingleton<MySceneMgr>::GetInstance()->GetCurrentScene();
}

TEST(JniLifecycle, LogoForThreeSecondsThenLoadingWhichAsksTheHost) {
  JNITEST_START(HostKind::kTestHost);
  Jvm::SetHostVersion(u"2.4.1-\u00e9t\u00e9");
  GameDriver game;
  ASSERT_TRUE(game.Start());
  EXPECT_EQ(vx::Director::Get().GetVisibleSize(), vx::Size(GameDriver::kWidth, GameDriver::kHeight));
  game.Seconds(2.9f);
  EXPECT_EQ(Scene(), eSceneLogo);
  Jvm::TakeHostCalls();

  game.Seconds(0.2f);
  EXPECT_EQ(Scene(), eSceneLoading);
  const std::vector<std::string> calls = Jvm::TakeHostCalls();
  const std::vector<std::string> loadingCalls = {"PrepareAd", "ShowAdBanner:true", "GetAppVersion"};
  ASSERT_GE(calls.size(), loadingCalls.size());
  EXPECT_EQ(std::vector<std::string>(calls.begin(), calls.begin() + 3), loadingCalls);
  auto* version = dynamic_cast<vx::ui::Text*>(
      vx::Director::Get().GetRunningScene()->FindChildRecursive("Version_Number"));
  ASSERT_NE(version, nullptr);
  EXPECT_EQ(version->GetString(), "2.4.1-\u00e9t\u00e9");
}

TEST(JniLifecycle, BackgroundStopsTheFramesUntilForeground) {
  JNITEST_START(HostKind::kTestHost);
  GameDriver game;
  ASSERT_TRUE(game.Start());
  game.Frames(2);
  game.Pause();
  game.Seconds(10.0f);
  EXPECT_EQ(Scene(), eSceneLogo);
  game.Resume();
  game.Seconds(3.1f);
  EXPECT_EQ(Scene(), eSceneLoading);
}

TEST(JniLifecycle, ASurfaceOfNoSizeDoesNotStart) {
  JNITEST_START(HostKind::kTestHost);
  GameDriver game;
  EXPECT_FALSE(game.Start(0, 1280));
  EXPECT_FALSE(game.Start(720, -5));
  EXPECT_EQ(vx::Director::Get().GetRunningScene(), nullptr);
  EXPECT_TRUE(game.Start());
}

TEST(JniLifecycle, ATouchOnAHomeBuildingOpensItsPanel) {
  JNITEST_START(HostKind::kTestHost);
  GameDriver game;
  ASSERT_TRUE(game.Start());
  ASSERT_TRUE(game.StepUntilScene(eSceneWait));
  game.Seconds(2.0f);
  MyUIMgr* ui = MySingleton<MyUIMgr>::GetInstance();
  ASSERT_EQ(ui->GetUI(eUILevel), nullptr);
  // The stages' building, on the page the home screen opens on.
  vx::Node* building = vx::Director::Get().GetRunningScene()->FindChildRecursive("Wait_House_Button_2");
  ASSERT_NE(building, nullptr);
  game.Tap(GameDriver::PixelOf(vx::HeadlessDriver::CentreOf(*building)));
  game.Frames(30);
  UIBase* stages = ui->GetUI(eUILevel);
  ASSERT_NE(stages, nullptr);
  EXPECT_TRUE(stages->IsVisible());
}

}  // namespace

namespace {

// The game's managers live as long as the process: after a stop the library refuses to start
// again rather than run on what the last run left (the app ends its process instead).
TEST(JniLifecycle, AfterAStopTheProcessDoesNotStartAgain) {
  JNITEST_START(HostKind::kTestHost);
  {
    GameDriver game;
    ASSERT_TRUE(game.Start());
    ASSERT_TRUE(game.StepUntilScene(eSceneWait));
  }
  EXPECT_EQ(vx::Director::Get().GetRunningScene(), nullptr);
  GameDriver again;
  EXPECT_FALSE(again.Start());
  again.Frames(10);
  EXPECT_EQ(vx::Director::Get().GetRunningScene(), nullptr);
}

}  // namespace
