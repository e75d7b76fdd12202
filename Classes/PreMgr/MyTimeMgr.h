// MyTimeMgr: steps the registered Stepables every frame, but only while a battle is played.
#pragma once

#include <list>

#include "Base/Receivers.h"
#include "Base/Singletonable.h"
#include "Engine/base/Ref.h"
#include "PreMgr/Stepable.h"

class MyTimeMgr : public vx::Ref, public Singletonable, public RecvGameStateChange {
 public:
  void Create() override;
  void Destroy() override;
  void OnEventGameStateChange(vx::EventCustom* event) override;

  void RegistTimeUpdate(Stepable* stepable);
  void UnregistTimeUpdate(Stepable* stepable);
  void SetTimeSpeed(float interval);
  void Tick(float dt);

  bool IsStepping() const { return stepping_; }
  size_t StepableCount() const;

 private:
  void ScheduleTick(float interval);
  void ClearList();

  bool stepping_ = false;
  // Entries removed during a pass are set to null and erased by the walk, so that removing
  // any entry (even the one being stepped) never invalidates the walk.
  std::list<Stepable*> steppables_;
  bool walking_ = false;
};
