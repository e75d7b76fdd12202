// Listener factories.
#include "Engine/event/Event.h"

namespace vx {

// The new listener's initial count of 1 is handed to the autorelease pool, so it must be
// registered or retained before the pool drains to stay alive.
EventListenerCustom* EventListenerCustom::Create(const std::string& name, Callback callback) {
  auto* l = new EventListenerCustom(name, std::move(callback));
  l->Autorelease();
  return l;
}

EventListenerTouchAllAtOnce* EventListenerTouchAllAtOnce::Create() {
  auto* l = new EventListenerTouchAllAtOnce();
  l->Autorelease();
  return l;
}

EventListenerTouchOneByOne* EventListenerTouchOneByOne::Create() {
  auto* l = new EventListenerTouchOneByOne();
  l->Autorelease();
  return l;
}

}  // namespace vx
