// Start-up: from launch to the home scene on stage, headless with the shipped tables, content
// and a fresh profile. Besides the time, it reports the frames a player waits: all of them, and
// those after the logo's fixed three seconds (the loading steps, preloading and the home scene).
//
// A launch happens once per process: the managers live for the process, the tables are read
// at their first use and shutdown clears them for good. So every repetition launches in a
// child process of its own, as a player's launch does, and reports its time back through a
// pipe; the fork itself is not timed.
#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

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

struct Launch {
  double seconds = 0;
  int frames = 0;
  bool reachedHome = false;
};

bool HomeOnStage() {
  const SceneChangeData& change = MySingleton<MySceneMgr>::GetInstance()->GetChange();
  return change.current == eSceneWait && change.phase == 1;
}

// One launch to the home scene and its shutdown, in this process.
Launch LaunchToHome() {
  vx::AudioEngine::Init(vx::AudioBackendKind::kNull);
  vx::FileUtils::Get().SetSearchPaths({VX_TEST_CONTENT});
  Launch launch;
  const auto start = std::chrono::steady_clock::now();
  {
    TempDir dir(true);  // a new player
    vx::HeadlessDriver driver({640, 1136});
    GameApp app;
    app.ApplicationDidFinishLaunching();
    while (!HomeOnStage() && launch.frames < kFrameLimit) {
      const int stepped = driver.Step(1);
      if (stepped == 0) break;  // the director has ended
      launch.frames += stepped;
    }
    launch.reachedHome = HomeOnStage();
    vx::Director::Get().End();
    driver.Step(1);
  }
  launch.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return launch;
}

// LaunchToHome in a child process; reachedHome is false when the child failed.
Launch LaunchInChild() {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return {};
  const pid_t child = fork();
  if (child == 0) {
    close(pipeEnds[0]);
    const Launch launch = LaunchToHome();
    const bool sent = write(pipeEnds[1], &launch, sizeof launch) == static_cast<ssize_t>(sizeof launch);
    _exit(sent ? 0 : 1);
  }
  close(pipeEnds[1]);
  Launch launch;
  if (child < 0 || read(pipeEnds[0], &launch, sizeof launch) != static_cast<ssize_t>(sizeof launch))
    launch = {};
  close(pipeEnds[0]);
  int status = 0;
  if (child > 0) waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) launch.reachedHome = false;
  return launch;
}

void BM_StartupToHome(benchmark::State& state) {
  Launch launch;
  for (auto _ : state) {
    launch = LaunchInChild();
    if (!launch.reachedHome) {
      state.SkipWithError("the home scene never came");
      break;
    }
    state.SetIterationTime(launch.seconds);
  }
  state.counters["frames"] = launch.frames;
  state.counters["framesAfterLogo"] = launch.frames - kLogoFrames;
  state.counters["secondsAfterLogo"] = (launch.frames - kLogoFrames) / 60.0;
}
BENCHMARK(BM_StartupToHome)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();

}  // namespace
