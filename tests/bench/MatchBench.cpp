// Whole headless matches: the bot plays the last stage (15 statements, four participants) from
// the stage list through the match to the result and home, with the null renderer. Reports how
// many times faster than real time a match runs, and the cost of one frame while playing.
#include <benchmark/benchmark.h>

#include <chrono>

#include "Base/MySingleton.h"
#include "Battle/MatchBot.h"
#include "Engine/render/null/NullRenderer.h"
#include "Engine/scene/Director.h"
#include "Engine/scene/View.h"
#include "Engine/testing/HeadlessDriver.h"
#include "PreMgr/MyControlMgr.h"
#include "PreMgr/MyGameStateMgr.h"
#include "PreMgr/MyNoticeMgr.h"
#include "PreMgr/MySceneMgr.h"
#include "PreMgr/MyScreenMgr.h"
#include "PreMgr/MyTimeMgr.h"
#include "Scene/BattleScene.h"
#include "Scene/WaitScene.h"
#include "support/TempDir.h"
#include "support/game/MatchSetup.h"

namespace {

constexpr int kLastStage = 10;

// The core managers of a launch on a headless director drawing with the null renderer.
struct Headless {
  Headless() {
    vx::Director& director = vx::Director::Get();
    director.SetView(vx::View::CreateWithTitle("bench"));
    director.GetView()->SetDesignResolutionSize(640, 1136, vx::ResolutionPolicy::kShowAll);
    MySingleton<MyScreenMgr>::GetInstance()->Measure();
    for (auto* m : {static_cast<Singletonable*>(MySingleton<MyScreenMgr>::GetInstance()),
                    static_cast<Singletonable*>(MySingleton<MyGameStateMgr>::GetInstance()),
                    static_cast<Singletonable*>(MySingleton<MyNoticeMgr>::GetInstance()),
                    static_cast<Singletonable*>(MySingleton<MyTimeMgr>::GetInstance()),
                    static_cast<Singletonable*>(MySingleton<MyControlMgr>::GetInstance())})
      m->Create();
    director.SetRenderer(&renderer);
  }
  ~Headless() {
    vx::Director::Get().SetRenderer(nullptr);
    MySingleton<MyTimeMgr>::GetInstance()->Destroy();
    MySingleton<MyControlMgr>::GetInstance()->Destroy();
  }
  vx::HeadlessDriver driver;
  vx::NullRenderer renderer;
  TempDir dir{true};
};

MatchBot::Options BotOptions() {
  MatchBot::Options options;
  options.accuracy = 0.8f;
  options.delay = 1.2f;
  options.stage = kLastStage;
  options.matches = 1;
  return options;
}

void BM_WholeMatch(benchmark::State& state) {
  Headless headless;
  MatchSetup setup;
  WaitScene::SetShowStagesOnEnter(true);
  double gameSeconds = 0;
  double wallSeconds = 0;
  for (auto _ : state) {
    MatchSetup::SetCoins(1000000);
    MatchBot bot(BotOptions());
    bot.SetDoneAction(nullptr);
    bot.Start();
    vx::Director::Get().ReplaceScene(WaitScene::CreateScene());
    const auto start = std::chrono::steady_clock::now();
    int frames = 0;
    while (!bot.IsFinished() && frames < 60 * 600) frames += headless.driver.Step(1);
    wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    gameSeconds += frames * static_cast<double>(vx::HeadlessDriver::kFrame);
    if (bot.GetMatchesPlayed() != 1) state.SkipWithError("the bot did not finish its match");
  }
  state.counters["faster_than_real_time"] = wallSeconds > 0 ? gameSeconds / wallSeconds : 0;
  state.counters["game_seconds"] = benchmark::Counter(gameSeconds, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_WholeMatch)->Unit(benchmark::kMillisecond);

// One frame while the statements are being answered.
void BM_MatchFrame(benchmark::State& state) {
  Headless headless;
  MatchSetup setup;
  WaitScene::SetShowStagesOnEnter(true);
  MatchSetup::SetCoins(100000000);
  MatchBot::Options options = BotOptions();
  options.matches = 1 << 30;  // plays again and again
  MatchBot bot(options);
  bot.SetDoneAction(nullptr);
  bot.Start();
  vx::Director::Get().ReplaceScene(WaitScene::CreateScene());
  auto playing = [] {
    auto* battle = dynamic_cast<BattleScene*>(MySingleton<MySceneMgr>::GetInstance()->GetChange().node);
    return battle != nullptr && MySingleton<MyGameStateMgr>::GetInstance()->GetGameState() == eGameStatePlay;
  };
  for (int i = 0; i < 60 * 60 && !playing(); ++i) headless.driver.Step(1);
  for (auto _ : state) {
    if (!playing()) {
      // Between matches (result, home, match screen): off the clock.
      state.PauseTiming();
      for (int i = 0; i < 60 * 60 && !playing(); ++i) headless.driver.Step(1);
      state.ResumeTiming();
    }
    headless.driver.Step(1);
  }
}
BENCHMARK(BM_MatchFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
