// MyControlMgr.
#include "PreMgr/MyControlMgr.h"

#include <algorithm>

#include "Engine/event/EventDispatcher.h"
#include "Engine/scene/Director.h"
#include "PreMgr/MyGameStateMgr.h"

// Turns touches into a left, right or empty control while the game state is play. The state event
// adds or removes the touch listener, whose callbacks keep tracked_ in order of arrival and pass
// the side of its last finger to UpdateControl. The half width is measured once here, so the
// visible size must be settled before construction.
MyControlMgr::MyControlMgr() : halfWidth_(vx::Director::Get().GetVisibleSize().width * 0.5f) {}

void MyControlMgr::Create() {
  RegistEventGameStateChange();
}

void MyControlMgr::Destroy() {
  UnregistEventTouches();
}

void MyControlMgr::OnEventGameStateChange(vx::EventCustom* event) {
  const int32_t state = *static_cast<const int32_t*>(event->GetUserData());
  if (state == eGameStatePlay) {
    RegistEventTouches();
  } else {
    ClearControl();
    UnregistEventTouches();
  }
}

void MyControlMgr::RegistEventTouches() {
  // A second registration would overwrite the pointer to a listener that is still retained and
  // attached.
  if (listener_ != nullptr) return;
  listener_ = vx::EventListenerTouchAllAtOnce::Create();
  listener_->Retain();
  listener_->onTouchesBegan = [this](const std::vector<vx::Touch*>& t) { OnTouchesBegan(t); };
  listener_->onTouchesMoved = [this](const std::vector<vx::Touch*>& t) { OnTouchesMoved(t); };
  listener_->onTouchesEnded = [this](const std::vector<vx::Touch*>& t) { OnTouchesEnded(t); };
  vx::Director::Get().GetEventDispatcher().AddEventListenerWithFixedPriority(listener_, 10);
}

void MyControlMgr::UnregistEventTouches() {
  if (listener_ == nullptr) return;
  vx::Director::Get().GetEventDispatcher().RemoveEventListener(listener_);
  listener_->Release();
  listener_ = nullptr;
}

void MyControlMgr::ClearControl() {
  tracked_.clear();
  // Set directly and not through UpdateControl, so this reset sends no "eControlUpdate".
  control_ = eControlNone;
}

void MyControlMgr::UpdateControl(ControlType control) {
  if (control == control_) return;
  control_ = control;
  vx::Director::Get().GetEventDispatcher().DispatchCustomEvent(MyEvent::kControlUpdate, &control_);
}

ControlType MyControlMgr::ControlOf(const Tracked& touch) const {
  return touch.location.x <= halfWidth_ ? eControlLeft : eControlRight;
}

void MyControlMgr::OnTouchesBegan(const std::vector<vx::Touch*>& touches) {
  for (const vx::Touch* t : touches)
    if (tracked_.size() < kMaxTouches) tracked_.push_back({t->GetId(), t->GetLocation()});
  if (tracked_.empty()) return;
  UpdateControl(ControlOf(tracked_.back()));
}

void MyControlMgr::OnTouchesMoved(const std::vector<vx::Touch*>& touches) {
  bool found = false;
  for (const vx::Touch* t : touches) {
    for (Tracked& tracked : tracked_) {
      if (tracked.id == t->GetId()) {
        tracked.location = t->GetLocation();
        found = true;
        break;
      }
    }
  }
  // Moving the older finger updates its location but leaves the control with the newer one.
  if (found && !tracked_.empty()) UpdateControl(ControlOf(tracked_.back()));
}

void MyControlMgr::OnTouchesEnded(const std::vector<vx::Touch*>& touches) {
  bool removed = false;
  for (const vx::Touch* t : touches) {
    auto it = std::find_if(tracked_.begin(), tracked_.end(),
                           [&](const Tracked& tr) { return tr.id == t->GetId(); });
    if (it != tracked_.end()) {
      tracked_.erase(it);
      removed = true;
    }
  }
  if (!removed) return;
  // Left finger down, then right, gives 2; lifting the right one falls back to 1, and lifting the
  // left one then gives 0.
  UpdateControl(tracked_.empty() ? eControlNone : ControlOf(tracked_.back()));
}
