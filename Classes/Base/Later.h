// Later: runs a function after a delay on the director's scheduler, on no node. What a screen
// promised the player (a video's reward) then arrives even when the screen is gone by then,
// since leaving a screen removes its nodes' timers. A function that uses a panel keeps it alive
// (capture a RefPtr), so it never reaches a freed one.
#pragma once

#include <functional>

namespace Later {

void Run(float seconds, std::function<void()> fn);

}  // namespace Later
