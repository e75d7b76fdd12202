// TimelineCache: the animation part of layout files, read once per file and shared. Preloading
// fills it; panels take a fresh timeline from it for each node they animate.
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Engine/ui/Timeline.h"
#include "Engine/ui/TimelineData.h"

namespace vx::ui {

class TimelineCache {
 public:
  static TimelineCache& Get();

  // The timeline data of a layout file, read on first use. A file without a timeline gives
  // empty data; a missing or unreadable file logs one line, gives null and is not remembered
  // (a content update may bring it).
  std::shared_ptr<const TimelineData> LoadAnimationData(const std::string& file);
  // A new timeline for the file (autoreleased, never null: one without data does nothing).
  ActionTimeline* CreateAction(const std::string& file);
  void RemoveAnimationData(const std::string& file) { cache_.erase(file); }
  void Purge() { cache_.clear(); }
  size_t Count() const { return cache_.size(); }

  // Reads timeline data from the bytes of a layout file (the entry the fuzz target drives).
  // With `problems`, the report line goes there instead of the log.
  static std::shared_ptr<const TimelineData> ReadFromBytes(const char* data, size_t size,
                                                           const std::string& file,
                                                           std::vector<std::string>* problems = nullptr);

 private:
  std::map<std::string, std::shared_ptr<const TimelineData>> cache_;
};

}  // namespace vx::ui
