// MyControlMgr: while a battle is played, reduces touches to one control — no finger, a
// finger on the left half, or on the right half (the exact middle counts as left) — and
// announces each change on "eControlUpdate". At most two fingers are tracked; the newest wins.
#pragma once

#include <cstdint>
#include <vector>

#include "Base/Receivers.h"
#include "Base/Singletonable.h"
#include "Engine/base/Types.h"

namespace vx {
class EventListenerTouchAllAtOnce;
class Touch;
}  // namespace vx

enum ControlType : int32_t {
  eControlNone = 0,
  eControlLeft = 1,
  eControlRight = 2,
};

class MyControlMgr : public Singletonable, public RecvGameStateChange {
 public:
  static constexpr size_t kMaxTouches = 2;

  MyControlMgr();

  void Create() override;
  void Destroy() override;
  void OnEventGameStateChange(vx::EventCustom* event) override;

  void RegistEventTouches();
  void UnregistEventTouches();
  void ClearControl();
  void UpdateControl(ControlType control);
  int32_t GetControl() const { return control_; }
  bool IsListening() const { return listener_ != nullptr; }

 private:
  // A tracked finger: its id and latest location. Copies, not the engine's touch objects, so a
  // cancelled touch that stays tracked never points at a released object.
  struct Tracked {
    int id;
    vx::Vec2 location;
  };
  void OnTouchesBegan(const std::vector<vx::Touch*>& touches);
  void OnTouchesMoved(const std::vector<vx::Touch*>& touches);
  void OnTouchesEnded(const std::vector<vx::Touch*>& touches);
  ControlType ControlOf(const Tracked& touch) const;

  int32_t control_ = eControlNone;
  vx::EventListenerTouchAllAtOnce* listener_ = nullptr;  // retained while registered
  float halfWidth_;
  std::vector<Tracked> tracked_;
};
