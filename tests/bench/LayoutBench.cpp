// Layouts: reading the message box from its bytes, and one frame of a 500-node widget screen
// (a list of 50 cloned rows of a layout, each row with its timeline looping) drawn through the
// recording backend: hit lists, timelines and widget drawing together.
#include <benchmark/benchmark.h>

#include <string>

#include "Engine/assets/FileUtils.h"
#include "Engine/base/Ref.h"
#include "Engine/render/null/NullRenderer.h"
#include "Engine/scene/Director.h"
#include "Engine/scene/Scene.h"
#include "Engine/scene/View.h"
#include "Engine/testing/HeadlessDriver.h"
#include "Engine/ui/LayoutReader.h"
#include "Engine/ui/ListView.h"
#include "Engine/ui/TimelineCache.h"

namespace {

// Times two separate costs: building a node tree from layout bytes, and running a frame of a full
// widget list. The first benchmark reads its file once and then only builds and drops the tree.
// The second builds its list from the inline row below: the same text is read once as nodes and
// once as timeline data, and each list item runs its own ActionTimeline made from that data. Both
// set the search paths before reading anything.
void BM_ReadMessageLayout(benchmark::State& state) {
  vx::FileUtils::Get().SetSearchPaths({VX_TEST_CONTENT});
  const std::string bytes = vx::FileUtils::Get().ReadText("UI/Message.csb");
  for (auto _ : state) {
    vx::RefPtr<vx::Node> root(
        vx::ui::LayoutReader::CreateNodeFromBytes(bytes.data(), bytes.size(), "UI/Message.csb"));
    benchmark::DoNotOptimize(root.get());
    // No director loop runs here to empty the autorelease pool, so each pass drains it; otherwise
    // objects from earlier passes would pile up.
    vx::AutoreleasePool::Current().Drain();
  }
}
BENCHMARK(BM_ReadMessageLayout);

// One row of ten nodes: a panel with a picture, four texts, a bar, a button with a title and a
// check box, animated by a looping pulse.
constexpr const char* kRow =
    R"({"Root": {"Type": "Layout", "Name": "Row", "Size": [600, 80], "BackColor": [20, 40, 80, 200],
  "Children": [
    {"Type": "ImageView", "Name": "Icon", "Size": [64, 64], "Position": [40, 40], "Picture": "Resources/UI/Message/Box.png"},
    {"Type": "Text", "Name": "Name", "Size": [200, 30], "Position": [200, 55], "Text": "Player", "FontSize": 24},
    {"Type": "Text", "Name": "Score", "Size": [120, 30], "Position": [200, 25], "Text": "1,500", "FontSize": 20},
    {"Type": "Text", "Name": "Rank", "Size": [40, 30], "Position": [340, 40], "Text": "1", "FontSize": 28},
    {"Type": "TextBMFont", "Name": "Lv", "Size": [40, 30], "Position": [380, 40], "Text": "12", "FontSize": 20},
    {"Type": "LoadingBar", "Name": "Bar", "Size": [100, 12], "Position": [420, 20], "Percent": 60,
     "Picture": "Resources/UI/Message/ButtonGreen.png"},
    {"Type": "Button", "Name": "Go", "Size": [90, 50], "Position": [530, 40],
     "Normal": "Resources/UI/Message/ButtonBlue.png", "Title": {"Text": "Go", "FontSize": 24}},
    {"Type": "CheckBox", "Name": "Pick", "Size": [30, 30], "Position": [460, 55],
     "Background": "Resources/UI/Message/ButtonRed.png"}
  ]},
  "Timeline": {"Animations": [{"Name": "Pulse", "Start": 0, "End": 30}],
    "Tracks": [{"Node": "Icon", "Property": "Scale", "Frames": [{"Frame": 0, "Value": 1}, {"Frame": 15, "Value": 1.1},
                {"Frame": 30, "Value": 1}]}]}})";

void BM_WidgetScreenFrame(benchmark::State& state) {
  vx::FileUtils::Get().SetSearchPaths({VX_TEST_CONTENT});
  vx::HeadlessDriver driver;
  vx::NullRenderer renderer;
  vx::Director& director = vx::Director::Get();
  director.SetView(vx::View::CreateWithTitle("bench"));
  director.GetView()->SetDesignResolutionSize(640, 1136, vx::ResolutionPolicy::kShowAll);
  director.SetRenderer(&renderer);
  vx::Scene* scene = vx::Scene::Create();
  vx::ui::ListView* list = vx::ui::ListView::Create();
  // The list has the size of the design resolution. Its 50 rows of height 80 need at least 4000
  // units, so they reach well beyond its 1136.
  list->SetContentSize({640, 1136});
  scene->AddChild(list);
  const std::string row(kRow);
  auto data = vx::ui::TimelineCache::ReadFromBytes(row.data(), row.size(), "bench row");
  // The cast is unchecked and relies on the row's root being of type Layout, which is a widget.
  auto* first = static_cast<vx::ui::Widget*>(
      vx::ui::LayoutReader::CreateNodeFromBytes(row.data(), row.size(), "bench row"));
  for (int i = 0; i < 50; ++i) {
    // The node read from the text serves as row 0 and the other 49 are clones of it, so the layout
    // is parsed only once.
    vx::ui::Widget* item = i == 0 ? first : first->Clone();
    list->PushBackCustomItem(item);
    vx::ui::ActionTimeline* t = vx::ui::ActionTimeline::Create(data);
    item->RunAction(t);
    // Pulse covers frames 0 to 30: the icon's scale goes from 1 to 1.1 at frame 15 and back to 1,
    // so the loop restarts without a jump.
    t->Play("Pulse", true);
  }
  director.RunWithScene(scene);
  // Two untimed frames let the scene enter and do its first drawing before measurement starts.
  driver.Step(2);
  for (auto _ : state) director.MainLoop(vx::HeadlessDriver::kFrame);
  state.counters["draws"] = static_cast<double>(renderer.Calls().size());
  // The renderer is a local while the director lives on, so the director must let go of the
  // pointer before this function returns.
  director.SetRenderer(nullptr);
  director.Reset();
}
BENCHMARK(BM_WidgetScreenFrame);

}  // namespace
