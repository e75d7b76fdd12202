// TimelineCache.
#include "Engine/ui/TimelineCache.h"

#include "Engine/assets/FileUtils.h"
#include "Engine/base/Log.h"
#include "Engine/ui/LayoutJson.h"

namespace vx::ui {

// Turns layout files into shared, read-only timeline data and makes actions that run on it.
// LoadAnimationData looks in the map first, then reads the file and passes its text to
// ReadFromBytes, which parses it and gathers the problems. Removing an entry does not harm running
// timelines, as they hold the data through shared pointers.
TimelineCache& TimelineCache::Get() {
  static TimelineCache cache;
  return cache;
}

std::shared_ptr<const TimelineData> TimelineCache::ReadFromBytes(const char* data, size_t size,
                                                                 const std::string& file,
                                                                 std::vector<std::string>* sink) {
  json::Problems problems(file, sink);
  rapidjson::Document document;
  std::string error;
  if (!json::Parse(data, size, document, error)) {
    problems.Fail("TimelineCache", error);
    return nullptr;
  }
  std::shared_ptr<const TimelineData> timeline = TimelineData::Read(document, problems);
  problems.Flush("TimelineCache");
  // A file that parses but yields no timeline gives empty data instead of null, so
  // LoadAnimationData remembers it and does not parse it again.
  return timeline ? timeline : std::make_shared<const TimelineData>();
}

std::shared_ptr<const TimelineData> TimelineCache::LoadAnimationData(const std::string& file) {
  auto it = cache_.find(file);
  if (it != cache_.end()) return it->second;
  if (!FileUtils::Get().IsFile(file)) {
    EngineLog(LogPriority::kWarn, "TimelineCache: %s not found", file.c_str());
    return nullptr;
  }
  const std::string text = FileUtils::Get().ReadText(file);
  std::shared_ptr<const TimelineData> data = ReadFromBytes(text.data(), text.size(), file);
  if (data) cache_[file] = data;
  return data;
}

ActionTimeline* TimelineCache::CreateAction(const std::string& file) {
  return ActionTimeline::Create(LoadAnimationData(file));
}

}  // namespace vx::ui
