// One frame of a 500-node screen: 50 panels of a background, six pictures and three texts,
// drawn by the director through the recording backend (traversal and draw list alone) and
// through the offscreen backend (real pixels at 450x800). Texts keep their rendered texture,
// so a frame costs no text rendering; two benchmarks show a cache hit against a fresh render
// of the same label, and one the cost of a preload step that loads a sheet.
#include <benchmark/benchmark.h>

#include <string>

#include "Engine/assets/FileUtils.h"
#include "Engine/assets/SpriteFrameCache.h"
#include "Engine/assets/TextureCache.h"
#include "Engine/base/Ref.h"
#include "Engine/render/Text.h"
#include "Engine/render/null/NullRenderer.h"
#include "Engine/render/offscreen/OffscreenRenderer.h"
#include "Engine/scene/Director.h"
#include "Engine/scene/Scene.h"
#include "Engine/scene/Sprite.h"
#include "Engine/scene/View.h"
#include "Engine/testing/HeadlessDriver.h"

namespace {

// What a text widget does: a cached label drawn as one texture.
class BenchText : public vx::Node {
 public:
  static BenchText* Create(const std::string& text) {
    auto* n = vx::CreateNode<BenchText>();
    vx::TextStyle style;
    style.fontSize = 22;
    style.outlineSize = 1;
    n->label_.SetStyle(style);
    n->label_.SetText(text);
    n->SetContentSize(n->label_.GetSize());
    return n;
  }

 protected:
  void Draw(vx::Renderer& r, const vx::Affine& t, float opacity) override {
    if (vx::Texture* tex = label_.GetTexture()) {
      const vx::Size s = GetContentSize();
      r.DrawTexture(*tex, {}, vx::Rect(0, 0, s.width, s.height), t, vx::Renderer::Tint(GetColor(), opacity));
    }
  }

 private:
  vx::TextLabel label_;
};

class Panel : public vx::Node {
 protected:
  void Draw(vx::Renderer& r, const vx::Affine& t, float opacity) override {
    const vx::Size s = GetContentSize();
    r.DrawSolidRect(vx::Rect(0, 0, s.width, s.height), t, vx::Renderer::Tint({40, 60, 120}, opacity * 0.8f));
  }
};

// 50 panels x (panel + 6 sprites + 3 texts) = 500 nodes under the scene.
vx::Scene* BuildScreen() {
  vx::Scene* scene = vx::Scene::Create();
  for (int p = 0; p < 50; ++p) {
    auto* panel = vx::CreateNode<Panel>();
    panel->SetContentSize({120, 100});
    panel->SetPosition(static_cast<float>(10 + (p % 5) * 125), static_cast<float>(20 + (p / 5) * 110));
    for (int i = 0; i < 6; ++i) {
      vx::Sprite* s = vx::Sprite::Create(i % 2 ? "quad.png" : "sheet.png");
      s->SetPosition(static_cast<float>(10 + i * 18), 80);
      s->SetScale(4);
      s->SetRotation(static_cast<float>(i * 15));
      panel->AddChild(s);
    }
    for (int i = 0; i < 3; ++i) {
      BenchText* t = BenchText::Create("Stage " + std::to_string(p * 3 + i));
      t->SetPosition(8, static_cast<float>(8 + i * 22));
      panel->AddChild(t);
    }
    scene->AddChild(panel);
  }
  return scene;
}

void RunFrames(benchmark::State& state, vx::Renderer& renderer, vx::Size frame) {
  vx::HeadlessDriver driver(frame);
  vx::FileUtils::Get().SetSearchPaths({VX_TEST_FIXTURES "/render"});
  vx::Director& d = vx::Director::Get();
  d.SetView(vx::View::CreateWithTitle("bench"));
  d.GetView()->SetDesignResolutionSize(640, 1136, vx::ResolutionPolicy::kShowAll);
  d.SetRenderer(&renderer);
  d.RunWithScene(BuildScreen());
  driver.Step(2);  // scene entered, textures uploaded, texts rendered
  for (auto _ : state) d.MainLoop(vx::HeadlessDriver::kFrame);
  state.counters["picture_bytes"] = static_cast<double>(vx::TextureCache::Get().GetMemoryBytes());
  d.Reset();
  vx::SpriteFrameCache::Get().RemoveSpriteFrames();
  vx::TextureCache::Get().RemoveAllTextures();
}

void BM_Frame500NullBackend(benchmark::State& state) {
  vx::NullRenderer renderer;
  RunFrames(state, renderer, {450, 800});
  state.counters["draws"] = static_cast<double>(renderer.Calls().size());
}
BENCHMARK(BM_Frame500NullBackend)->Unit(benchmark::kMicrosecond);

void BM_Frame500Offscreen(benchmark::State& state) {
  vx::OffscreenRenderer renderer;
  RunFrames(state, renderer, {450, 800});
  state.counters["uploads"] = renderer.GetUploadCount();
}
BENCHMARK(BM_Frame500Offscreen)->Unit(benchmark::kMicrosecond);

void BM_TextLabelCacheHit(benchmark::State& state) {
  vx::TextLabel label;
  label.SetText("Coins 12,500");
  label.GetTexture();
  for (auto _ : state) {
    label.SetText("Coins 12,500");
    benchmark::DoNotOptimize(label.GetTexture());
  }
  state.counters["renders"] = label.GetRenderCount();
  vx::AutoreleasePool::Current().Drain();
}
BENCHMARK(BM_TextLabelCacheHit);

void BM_TextLabelRender(benchmark::State& state) {
  vx::TextLabel label;
  int n = 0;
  for (auto _ : state) {
    label.SetText("Coins " + std::to_string(n++));  // a string the text cache has not seen
    benchmark::DoNotOptimize(label.GetTexture());
    vx::AutoreleasePool::Current().Drain();
  }
}
BENCHMARK(BM_TextLabelRender)->Unit(benchmark::kMicrosecond);

// A label going back and forth between texts already rendered (a countdown's seconds, a score
// seen before): the text cache answers, nothing is drawn.
void BM_TextLabelSwitch(benchmark::State& state) {
  vx::TextLabel label;
  int n = 0;
  for (auto _ : state) {
    label.SetText(n++ % 2 ? "Coins 12,500" : "Coins 12,501");
    benchmark::DoNotOptimize(label.GetTexture());
    vx::AutoreleasePool::Current().Drain();
  }
}
BENCHMARK(BM_TextLabelSwitch);

// A label's size after its text changed, as a text widget fits itself: measured, not drawn.
void BM_TextLabelMeasure(benchmark::State& state) {
  vx::TextLabel label;
  vx::TextStyle style;
  style.outlineSize = 2;
  label.SetStyle(style);
  int n = 0;
  for (auto _ : state) {
    label.SetText("Score " + std::to_string(n++ % 1000));
    benchmark::DoNotOptimize(label.GetSize());
  }
}
BENCHMARK(BM_TextLabelMeasure);

// Rendering and composing three layers: shadow, outline and fill.
void BM_TextRenderOutlinedShadowed(benchmark::State& state) {
  vx::TextStyle style;
  style.fontSize = 32;
  style.outlineSize = 3;
  style.shadow = true;
  for (auto _ : state) benchmark::DoNotOptimize(vx::RenderText("Play as guest", style));
}
BENCHMARK(BM_TextRenderOutlinedShadowed)->Unit(benchmark::kMicrosecond);

// One preload step of a sprite sheet: decode the shipped match sheet and add its frames. The
// loading scene takes one such step a frame, so this is what that frame costs on top.
void BM_SheetLoadStep(benchmark::State& state) {
  vx::FileUtils::Get().SetSearchPaths({VX_TEST_CONTENT});
  const char* list = "Resources/UI/MatchSheet.json";
  const char* picture = "Resources/UI/MatchSheet.png";
  if (!vx::FileUtils::Get().IsFile(list)) {
    state.SkipWithError("no shipped sheet");
    return;
  }
  int frames = 0;
  for (auto _ : state) {
    frames = vx::SpriteFrameCache::Get().AddSpriteFramesWithFile(list, picture);
    state.PauseTiming();
    vx::SpriteFrameCache::Get().RemoveSpriteFrames();
    vx::TextureCache::Get().RemoveAllTextures();
    vx::AutoreleasePool::Current().Drain();
    state.ResumeTiming();
  }
  state.counters["frames"] = frames;
}
BENCHMARK(BM_SheetLoadStep)->Unit(benchmark::kMillisecond);

}  // namespace
