// ControlRole: the player's participant, driven by the left / right touch controls. Its jumps
// show the answer feedback at once; its score is only added when the answer is revealed.
#pragma once

#include "Base/Receivers.h"
#include "Battle/Role.h"

class ControlRole : public Role, public RecvControlUpdate {
 public:
  // The player's role from the profile: name, current role, score bonus. Null on failure.
  static ControlRole* Create();

  bool Init() override;
  bool IsControler() const override { return true; }
  void Result(RolePosType rightSide) override;
  void OnEventControlUpdate(vx::EventCustom* event) override;

 private:
  template <typename T, typename... Args>
  friend T* vx::CreateNode(Args&&... args);
  using Role::Role;
  void AddYouTag();
};
