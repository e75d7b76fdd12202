// MyTimeMgr.
#include "PreMgr/MyTimeMgr.h"

#include <algorithm>

#include "Base/MySetUp.h"
#include "Base/MySingleton.h"
#include "Engine/scene/Director.h"
#include "Engine/scene/Scheduler.h"
#include "PreMgr/MyGameStateMgr.h"

namespace {
// Runs the battle's clock: Create schedules Tick with the engine scheduler, and Tick walks the
// registered objects while the game state is play. Other states stop the walking, and idle also
// empties the list. Because a step may itself remove entries or change the state, removals look at
// walking_ to choose between erasing and nulling.
constexpr const char* kTickKey = "MyTimeMgr::Tick";
}

void MyTimeMgr::Create() {
  RegistEventGameStateChange();
  ScheduleTick(MySingleton<MySetUp>::GetInstance()->frameInterval_);
}

void MyTimeMgr::Destroy() {
  vx::Director::Get().GetScheduler().UnscheduleAllForTarget(this);
}

// Dropping the old schedule first keeps a change of interval from leaving two ticks running.
// Exactly 1/60 uses the per-frame update; another value, such as 1/30, uses a repeating timer.
void MyTimeMgr::ScheduleTick(float interval) {
  vx::Scheduler& scheduler = vx::Director::Get().GetScheduler();
  scheduler.UnscheduleAllForTarget(this);
  if (interval == 1.0f / 60.0f) {
    scheduler.ScheduleUpdate(this, 0, false, [this](float dt) { Tick(dt); });
  } else {
    scheduler.Schedule([this](float dt) { Tick(dt); }, this, interval, vx::Scheduler::kRepeatForever, 0,
                       false, kTickKey);
  }
}

void MyTimeMgr::SetTimeSpeed(float interval) {
  ScheduleTick(interval);
}

void MyTimeMgr::OnEventGameStateChange(vx::EventCustom* event) {
  const int32_t state = *static_cast<const int32_t*>(event->GetUserData());
  if (state == eGameStatePlay) {
    stepping_ = true;
    return;
  }
  if (state == eGameStateIdle) ClearList();
  stepping_ = false;
}

void MyTimeMgr::RegistTimeUpdate(Stepable* stepable) {
  steppables_.push_back(stepable);
}

void MyTimeMgr::UnregistTimeUpdate(Stepable* stepable) {
  if (walking_) {
    std::replace(steppables_.begin(), steppables_.end(), stepable, static_cast<Stepable*>(nullptr));
  } else {
    steppables_.remove(stepable);
  }
}

void MyTimeMgr::ClearList() {
  if (walking_) {
    std::fill(steppables_.begin(), steppables_.end(), nullptr);
  } else {
    steppables_.clear();
  }
}

size_t MyTimeMgr::StepableCount() const {
  return static_cast<size_t>(
      std::count_if(steppables_.begin(), steppables_.end(), [](Stepable* s) { return s; }));
}

// The walking_ test also refuses a nested call from inside a step. stepping_ is read only here, so
// a state change during the walk takes effect from the next tick.
void MyTimeMgr::Tick(float dt) {
  if (dt <= 0) return;
  if (!stepping_ || walking_) return;
  walking_ = true;
  for (auto it = steppables_.begin(); it != steppables_.end();) {
    const bool keep = *it != nullptr && (*it)->Step(dt);
    auto next = std::next(it);  // read only after the step: it may have appended entries
    if (!keep || *it == nullptr) steppables_.erase(it);
    it = next;
  }
  walking_ = false;
}
