// Start-up: from launch to the home scene on stage, headless with the shipped tables, content
// and a fresh profile. Besides the time, it reports the frames a player waits: all of them, and
// those after the logo's fixed three seconds (the loading steps, preloading and the home scene).
#include <benchmark/benchmark.h>

#include "Base/MySingleton.h"
#include "Engine/assets/FileUtils.h"
#include "Engine/audio/AudioEngine.h"
#include "Engine/scene/Director.h"
#include "Engine/testing/HeadlessDriver.h"
#include "GameApp.h"
#include "PreMgr/MySceneMgr.h"
#include "support/TempDir.h"

namespace {

constexpr int kLogoFrames = 180;
constexpr int kFrameLimit = 6000;

bool HomeOnStage() {
  const SceneChangeData& change = MySingleton<MySceneMgr>::GetInstance()->GetChange();
  return change.current == eSceneWait && change.phase == 1;
}

void BM_StartupToHome(benchmark::State& state) {
  vx::AudioEngine::Init(vx::AudioBackendKind::kNull);
  vx::FileUtils::Get().SetSearchPaths({VX_TEST_CONTENT});
  int frames = 0;
  bool reached = true;
  // One round: the tables are read once per process, as in a real run, and shutdown clears them.
  for (auto _ : state) {
    TempDir dir(true);  // a new player
    vx::HeadlessDriver driver({640, 1136});
    {
      GameApp app;
      app.ApplicationDidFinishLaunching();
      while (!HomeOnStage() && frames < kFrameLimit) {
        const int stepped = driver.Step(1);
        if (stepped == 0) break;  // the director has ended
        frames += stepped;
      }
      reached = reached && HomeOnStage();
      vx::Director::Get().End();
      driver.Step(1);
    }
  }
  if (!reached) state.SkipWithError("the home scene never came");
  state.counters["frames"] = frames;
  state.counters["framesAfterLogo"] = frames - kLogoFrames;
  state.counters["secondsAfterLogo"] = (frames - kLogoFrames) / 60.0;
}
BENCHMARK(BM_StartupToHome)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}  // namespace
