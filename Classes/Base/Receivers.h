// The receiver mix-ins: one class per event channel with one virtual handler and one
// registration call (default priority 10). A class that wants a channel derives from its
// receiver, overrides OnEvent<Channel> and calls RegistEvent<Channel> once.
#pragma once

#include "Base/EventReceiver.h"
#include "Base/MyEvent.h"
#include "Engine/event/Event.h"

// Generates a receiver class for an event channel, tying the channel's text constant to a virtual
// handler. Registration passes EventReceiver a lambda that holds the raw `this` and calls the
// handler virtually, so an override in the derived class is reached. Both registration calls fill
// the same listener slot: whichever runs first fixes the priority, and the other does nothing
// until Unregister.
#define VX_DECLARE_RECEIVER(Channel, constant)                                                            \
  class Recv##Channel : public EventReceiver {                                                            \
   public:                                                                                                \
    virtual ~Recv##Channel() = default;                                                                   \
    virtual void OnEvent##Channel(vx::EventCustom* event) { (void)event; }                                \
    virtual void RegistEvent##Channel() {                                                                 \
      Register(MyEvent::constant, kDefaultPriority, [this](vx::EventCustom* e) { OnEvent##Channel(e); }); \
    }                                                                                                     \
                                                                                                          \
   protected:                                                                                             \
    void RegistEvent##Channel##AtPriority(int priority) {                                                 \
      Register(MyEvent::constant, priority, [this](vx::EventCustom* e) { OnEvent##Channel(e); });         \
    }                                                                                                     \
  };

// This line yields RecvSceneChange with OnEventSceneChange, listening on "eSceneChange". Each
// generated class has its own EventReceiver base, so a class deriving from several keeps a
// separate listener for each, and must name the receiver when it calls Unregister or IsRegistered.
VX_DECLARE_RECEIVER(SceneChange, kSceneChange)
VX_DECLARE_RECEIVER(GameStateChange, kGameStateChange)
VX_DECLARE_RECEIVER(SetChange, kSetChange)
VX_DECLARE_RECEIVER(MoneyChange, kMoneyChange)
VX_DECLARE_RECEIVER(ExpChange, kExpChange)
VX_DECLARE_RECEIVER(DiamondChange, kDiamondChange)
VX_DECLARE_RECEIVER(UpdateFarm, kUpdateFarm)
VX_DECLARE_RECEIVER(LoadUpdate, kLoadUpdate)
VX_DECLARE_RECEIVER(ControlUpdate, kControlUpdate)

#undef VX_DECLARE_RECEIVER
