// A notice in the running game: launched headless into the home screen, a notice pushed there
// opens in the scene's message box, is seen on the drawn frame, and closes on a press of its
// button, which runs its action.
#include <gtest/gtest.h>

#include <string>

#include "Base/MySingleton.h"
#include "Engine/assets/FileUtils.h"
#include "Engine/audio/AudioEngine.h"
#include "Engine/render/offscreen/OffscreenRenderer.h"
#include "Engine/scene/Director.h"
#include "Engine/testing/HeadlessDriver.h"
#include "Engine/ui/Button.h"
#include "GameApp.h"
#include "PreMgr/MyNoticeMgr.h"
#include "PreMgr/MySceneMgr.h"
#include "PreMgr/MyUIMgr.h"
#include "UI/UINotify.h"

namespace {

TEST(NoticeInGame, ANoticeOnTheHomeScreenClosesOnItsButton) {
  vx::AudioEngine::Init(vx::AudioBackendKind::kNull);
  vx::HeadlessDriver driver({450, 800});
  vx::OffscreenRenderer renderer;
  vx::FileUtils::Get().SetSearchPaths({VX_TEST_CONTENT});
  {
    GameApp app;
    app.InitGLContextAttrs();
    ASSERT_TRUE(app.ApplicationDidFinishLaunching());
    vx::Director::Get().SetRenderer(&renderer);
    MySceneMgr* scenes = MySingleton<MySceneMgr>::GetInstance();
    for (int i = 0; i < 60 * 30 && scenes->GetCurrentScene() != eSceneWait; ++i) driver.Step();
    ASSERT_EQ(scenes->GetCurrentScene(), eSceneWait);
    driver.Step(60);
    auto* panel = dynamic_cast<UINotify*>(MySingleton<MyUIMgr>::GetInstance()->GetUI(eUINotify));
    ASSERT_NE(panel, nullptr);
    ASSERT_FALSE(panel->IsBusy());  // nothing is waiting on a first arrival

    bool confirmed = false;
    NoticeData notice;
    notice.type_ = 5;
    notice.showType_ = eNotifyShowOK;
    notice.title_ = "Hello";
    notice.description_ = "A notice in the running game.";
    notice.yesAction_ = [&](void*) { confirmed = true; };
    MySingleton<MyNoticeMgr>::GetInstance()->PushNotice(notice);
    driver.Step(40);
    EXPECT_TRUE(panel->IsVisible());
    EXPECT_TRUE(renderer.SavePng(VX_BIN_DIR "/NoticeInGame.png"));

    auto* ok = static_cast<vx::ui::Button*>(panel->FindChildRecursive("MessageY_Y"));
    ASSERT_NE(ok, nullptr);
    driver.TapNode(*ok);
    EXPECT_TRUE(confirmed);
    driver.Step(40);
    EXPECT_FALSE(panel->IsVisible());
    EXPECT_FALSE(panel->IsBusy());

    vx::Director::Get().SetRenderer(nullptr);
    vx::Director::Get().End();
    driver.Step(1);
  }
  vx::AudioEngine::Shutdown();
}

}  // namespace
