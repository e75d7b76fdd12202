// The role gallery: building the player's page with its whole role list (every item a clone
// with a standing figure), and one frame of the role page with every figure breathing, drawn
// through the null renderer.
#include <benchmark/benchmark.h>

#include "Base/MySingleton.h"
#include "Engine/render/null/NullRenderer.h"
#include "Engine/scene/Director.h"
#include "Engine/scene/Scene.h"
#include "Engine/scene/View.h"
#include "Engine/testing/HeadlessDriver.h"
#include "PreMgr/MyGlobalDataMgr.h"
#include "UI/UIInfo.h"
#include "support/TempDir.h"
#include "support/game/MatchSetup.h"

namespace {

struct GalleryBench {
  GalleryBench() {
    vx::Director& director = vx::Director::Get();
    director.SetView(vx::View::CreateWithTitle("bench"));
    director.GetView()->SetDesignResolutionSize(640, 1136, vx::ResolutionPolicy::kShowAll);
    director.SetRenderer(&renderer);
    MySingleton<MyGlobalDataMgr>::GetInstance()->published_ = true;
    scene = vx::Scene::Create();
    director.RunWithScene(scene);
    driver.Step(1);
  }
  ~GalleryBench() { vx::Director::Get().SetRenderer(nullptr); }

  // A shown page with every role of the table in its list.
  UIInfo* Open() {
    UIInfo* panel = UIInfo::create();
    scene->AddChild(panel);
    panel->Show(true);
    while (panel->GetItemsLoaded() < panel->GetRoleCount()) panel->DelayLoad(UIInfo::kLoadInterval);
    return panel;
  }

  vx::HeadlessDriver driver;
  vx::NullRenderer renderer;
  TempDir dir{true};
  MatchSetup setup;
  vx::Scene* scene = nullptr;
};

void BM_GalleryBuild(benchmark::State& state) {
  GalleryBench bench;
  for (auto _ : state) {
    UIInfo* panel = bench.Open();
    benchmark::DoNotOptimize(panel);
    panel->RemoveFromParent();
    vx::AutoreleasePool::Current().Drain();
  }
  state.counters["roles"] = 12;
}
BENCHMARK(BM_GalleryBuild)->Unit(benchmark::kMillisecond);

void BM_GalleryRolePageFrame(benchmark::State& state) {
  GalleryBench bench;
  UIInfo* panel = bench.Open();
  panel->SwitchUI(eInfoLayoutRole);
  bench.driver.Step(10);
  for (auto _ : state) bench.driver.Step(1);
  state.counters["draws"] = static_cast<double>(bench.renderer.Calls().size());
}
BENCHMARK(BM_GalleryRolePageFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
