// RoleFigure.
#include "Battle/RoleFigure.h"

#include "Base/LayoutTimeline.h"
#include "Base/MyDebug.h"
#include "Base/MySingleton.h"
#include "Engine/ui/Timeline.h"

// Loads a layout's nodes under this one and plays its animations by name, telling the caller when
// one cannot be played.
RoleFigure* RoleFigure::Create(const std::string& layoutFile) {
  return vx::CreateNode<RoleFigure>(layoutFile);
}

bool RoleFigure::Init() {
  if (!vx::Node::Init()) return false;
  AddChild(LayoutTimeline::Load(file_));
  timeline_ = LayoutTimeline::RunTimeline(file_, this);
  return true;
}

bool RoleFigure::Play(const std::string& name, bool loop) {
  if (timeline_ != nullptr && !name.empty() && timeline_->IsAnimationInfoExists(name)) {
    timeline_->Play(name, loop);
    return true;
  }
  // insert() reports true only for a new name, so repeated plays do not flood the log.
  if (reported_.insert(name).second) {
    MySingleton<MyDebug>::GetInstance()->Warn(eResultMissing, "RoleFigure::Play %s has no animation %s",
                                              file_.c_str(), name.c_str());
  }
  return false;
}

// Without a timeline the callback is dropped; Role then ends its one-shots itself when Play()
// returns false.
void RoleFigure::SetFinishCallback(std::function<void()> callback) {
  if (timeline_ != nullptr) timeline_->SetLastFrameCallFunc(std::move(callback));
}
