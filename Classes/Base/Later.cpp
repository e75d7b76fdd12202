// Later.
#include "Base/Later.h"

#include <string>
#include <utility>

#include "Engine/scene/Director.h"
#include "Engine/scene/Scheduler.h"

namespace Later {

namespace {
// The timers belong to no node: only their own key tells them apart.
constexpr char kTimers = 0;
}  // namespace

void Run(float seconds, std::function<void()> fn) {
  // Each has a key of its own, since scheduling a pending key again does nothing.
  static unsigned serial = 0;
  vx::Director::Get().GetScheduler().Schedule([fn = std::move(fn)](float) { fn(); }, &kTimers, 0, 0, seconds,
                                              false, "Later::Run " + std::to_string(++serial));
}

}  // namespace Later
