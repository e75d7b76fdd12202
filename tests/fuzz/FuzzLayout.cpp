// Fuzz target of the layout reader: any bytes go through the one entry of the node tree and
// the one of the timeline; the tree is then cloned and every animation played on it, as
// panels do with what they read.
#include <cstddef>
#include <cstdint>

#include "Engine/base/Log.h"
#include "Engine/base/Ref.h"
#include "Engine/ui/LayoutReader.h"
#include "Engine/ui/Timeline.h"
#include "Engine/ui/TimelineCache.h"
#include "Engine/ui/Widget.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  vx::LogSink::Get().SetConsole(false);
  const char* bytes = reinterpret_cast<const char*>(data);
  {
    vx::RefPtr<vx::Node> root(vx::ui::LayoutReader::CreateNodeFromBytes(bytes, size, "UI/Fuzz.csb"));
    vx::RefPtr<vx::Node> copy(vx::ui::CloneNode(root.get()));
    auto timelineData = vx::ui::TimelineCache::ReadFromBytes(bytes, size, "UI/Fuzz.csb");
    vx::RefPtr<vx::ui::ActionTimeline> timeline(vx::ui::ActionTimeline::Create(timelineData));
    timeline->StartWithTarget(root.get());
    if (timelineData) {
      for (const vx::ui::AnimationInfo& info : timelineData->animations) {
        timeline->Play(info.name, true);
        for (int i = 0; i < 4; ++i) timeline->Step(0.25f);
      }
    }
    timeline->GotoFrameAndPause(size % 97);
    timeline->Stop();
  }
  vx::AutoreleasePool::Current().Drain();
  return 0;
}
