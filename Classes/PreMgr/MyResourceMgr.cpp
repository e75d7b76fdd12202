// MyResourceMgr: the preload walk.
#include "PreMgr/MyResourceMgr.h"

#include "Base/MyDebug.h"
#include "Base/MyEvent.h"
#include "Base/MySingleton.h"
#include "Data/DataReader.h"
#include "Engine/assets/SpriteFrameCache.h"
#include "Engine/assets/Texture.h"
#include "Engine/event/EventDispatcher.h"
#include "Engine/scene/Director.h"
#include "Engine/scene/Scheduler.h"
#include "Engine/ui/TimelineCache.h"

namespace {
// Reads the preload rows when the manager is built, then works through them from a repeating timer
// and sends the progress as a custom event. Check starts the walk, each Preload tick handles the
// row at next_, and the tick that reaches 100 stops the timer and drops the rows. A later Check
// therefore reports 100 at once unless InitData has read the rows again.
constexpr const char* kPreloadKey = "MyResourceMgr::Preload";
}  // namespace

void MyResourceMgr::InitData() {
  ClearData();
  DataReader<PreloadData> reader(kPath);
  rows_ = reader.TakeRows();
}

void MyResourceMgr::Destroy() {
  // A walk still running must not step over rows that are gone.
  vx::Director::Get().GetScheduler().UnscheduleAllTimersForTarget(this);
  ClearData();
}

void MyResourceMgr::ClearData() {
  rows_.clear();
}

void MyResourceMgr::Report(int32_t percent) {
  // The payload is the address of this parameter, so a listener must read the number during the
  // dispatch and not keep the pointer.
  vx::Director::Get().GetEventDispatcher().DispatchCustomEvent(MyEvent::kLoadUpdate, &percent);
}

void MyResourceMgr::Check() {
  next_ = 0;
  if (rows_.empty()) {
    Report(100);
    return;
  }
  Report(0);
  vx::Director::Get().GetScheduler().Schedule([this](float dt) { Preload(dt); }, this, kInterval,
                                              vx::Scheduler::kRepeatForever, 0.0f, false, kPreloadKey);
}

void MyResourceMgr::LoadSheet(const PreloadData& row) {
  vx::PixelFormat format = vx::PixelFormat::kRGBA8888;
  // A format outside the engine's range is only warned about; the sheet still loads, as RGBA8888.
  if (row.Format >= static_cast<int32_t>(vx::PixelFormat::kAuto) &&
      row.Format <= static_cast<int32_t>(vx::PixelFormat::kRGB5A1)) {
    format = static_cast<vx::PixelFormat>(row.Format);
  } else {
    MySingleton<MyDebug>::GetInstance()->Warn(
        eResultUnsupported, "MyResourceMgr::Preload unknown format %d of %s", row.Format, row.Param1.c_str());
  }
  vx::Texture::SetDefaultPixelFormat(format);
  vx::SpriteFrameCache::Get().AddSpriteFramesWithFile(row.Param1, row.Param2);
  // The default format is shared by all textures, so it is put back before anything else loads.
  vx::Texture::SetDefaultPixelFormat(vx::PixelFormat::kRGBA8888);
}

void MyResourceMgr::Preload(float dt) {
  (void)dt;
  if (next_ < 0 || static_cast<size_t>(next_) >= rows_.size()) {
    // Nothing left (the rows were cleared under a running walk): stop quietly.
    vx::Director::Get().GetScheduler().UnscheduleAllTimersForTarget(this);
    return;
  }
  const PreloadData& row = rows_[static_cast<size_t>(next_)];
  // A row of another type loads nothing but still counts as progress.
  if (row.Type == ePreloadSheet) {
    LoadSheet(row);
  } else if (row.Type == ePreloadAnimation) {
    vx::ui::TimelineCache::Get().LoadAnimationData(row.Param1);
  }

  ++next_;
  // Division rounds down, so three rows give 33, 66 and 100, and 100 comes only with the last row.
  uint32_t percent = (static_cast<uint32_t>(next_) * 100u) / static_cast<uint32_t>(rows_.size());
  if (percent > 100) percent = 100;
  if (percent == 100) {
    // The walk is closed before 100 is reported, since a listener may change the scene on that
    // report. `row` refers into rows_ and must not be used after ClearData.
    vx::Director::Get().GetScheduler().UnscheduleAllTimersForTarget(this);
    ClearData();
  }
  Report(static_cast<int32_t>(percent));
}
