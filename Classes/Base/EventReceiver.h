// EventReceiver: what every receiver mix-in shares — one engine listener for one channel,
// registered once at a fixed priority and removed when the receiver is destroyed.
#pragma once

#include <functional>

namespace vx {
class EventCustom;
class EventListenerCustom;
}  // namespace vx

class EventReceiver {
 public:
  static constexpr int kDefaultPriority = 10;

  EventReceiver(const EventReceiver&) = delete;
  EventReceiver& operator=(const EventReceiver&) = delete;
  bool IsRegistered() const { return listener_ != nullptr; }
  // Removes the listener; a later Register adds a new one.
  void Unregister();

 protected:
  EventReceiver() = default;
  ~EventReceiver();
  // Registers a listener for the channel calling `handler`; a second call keeps the first.
  void Register(const char* channel, int priority, std::function<void(vx::EventCustom*)> handler);

 private:
  vx::EventListenerCustom* listener_ = nullptr;
};
