// One frame of the engine core with the application core running: the director's loop, the
// scheduler, the action manager and the time manager stepping four steppables while playing.
#include <benchmark/benchmark.h>

#include "Base/MySingleton.h"
#include "Engine/scene/Director.h"
#include "Engine/scene/Scene.h"
#include "Engine/scene/View.h"
#include "Engine/testing/HeadlessDriver.h"
#include "PreMgr/MyControlMgr.h"
#include "PreMgr/MyGameStateMgr.h"
#include "PreMgr/MyNoticeMgr.h"
#include "PreMgr/MySceneMgr.h"
#include "PreMgr/MyScreenMgr.h"
#include "PreMgr/MyTimeMgr.h"

namespace {

// Times MainLoop alone, called with a fixed step on the shared director. The set-up creates the
// managers, runs a battle scene for one frame, moves the game state to start and hands four
// tickers to the time manager. Director and managers are singletons that outlive the function, so
// it ends the game state, destroys two managers and resets the director before returning.
struct Ticker : Stepable {
  float total = 0;
  bool Step(float dt) override {
    total += dt;
    return true;
  }
};

void BM_CoreFrame(benchmark::State& state) {
  vx::HeadlessDriver driver;
  vx::Director& director = vx::Director::Get();
  director.SetView(vx::View::CreateWithTitle("bench"));
  // The casts give the braced list one element type; without them the loop could not deduce it
  // from five different pointer types.
  for (auto* m : {static_cast<Singletonable*>(MySingleton<MyScreenMgr>::GetInstance()),
                  static_cast<Singletonable*>(MySingleton<MyGameStateMgr>::GetInstance()),
                  static_cast<Singletonable*>(MySingleton<MyNoticeMgr>::GetInstance()),
                  static_cast<Singletonable*>(MySingleton<MyTimeMgr>::GetInstance()),
                  static_cast<Singletonable*>(MySingleton<MyControlMgr>::GetInstance())})
    m->Create();
  vx::Scene* scene = vx::Scene::Create();
  vx::Layer* layer = vx::Layer::Create();
  scene->AddChild(layer);
  MySingleton<MySceneMgr>::GetInstance()->InitScene(eSceneBattle, layer);
  director.RunWithScene(scene);
  driver.Step(1);
  MySingleton<MyGameStateMgr>::GetInstance()->ChangGameState(eGameStateStart);
  Ticker tickers[4];
  // Registration passes the address of a local, so the tickers must stay in scope until the time
  // manager is destroyed below.
  for (Ticker& t : tickers) MySingleton<MyTimeMgr>::GetInstance()->RegistTimeUpdate(&t);

  for (auto _ : state) director.MainLoop(vx::HeadlessDriver::kFrame);
  benchmark::DoNotOptimize(tickers[0].total);

  MySingleton<MyGameStateMgr>::GetInstance()->ChangGameState(eGameStateEnd);
  MySingleton<MyTimeMgr>::GetInstance()->Destroy();
  MySingleton<MyControlMgr>::GetInstance()->Destroy();
  director.Reset();
}
BENCHMARK(BM_CoreFrame);

}  // namespace
