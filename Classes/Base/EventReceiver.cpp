// EventReceiver: registration with the engine's dispatcher.
#include "Base/EventReceiver.h"

#include "Engine/event/EventDispatcher.h"
#include "Engine/scene/Director.h"

// Keeps at most one engine listener per object: Register creates, retains and adds it, Unregister
// takes it out and releases it, and the destructor goes through Unregister so the listener does
// not outlast its receiver.
EventReceiver::~EventReceiver() {
  Unregister();
}

void EventReceiver::Unregister() {
  if (listener_ == nullptr) return;
  vx::Director::Get().GetEventDispatcher().RemoveEventListener(listener_);
  listener_->Release();
  // Back to null, so a second Unregister returns early and Register can add a new listener.
  listener_ = nullptr;
}

void EventReceiver::Register(const char* channel, int priority,
                             std::function<void(vx::EventCustom*)> handler) {
  if (listener_ != nullptr) return;
  listener_ = vx::EventListenerCustom::Create(channel, std::move(handler));
  // This reference is owned by the object and is given back by the Release in Unregister.
  listener_->Retain();
  vx::Director::Get().GetEventDispatcher().AddEventListenerWithFixedPriority(listener_, priority);
}
