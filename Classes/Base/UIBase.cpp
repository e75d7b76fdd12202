// UIBase.
#include "Base/UIBase.h"

#include "Base/MyDebug.h"
#include "Base/MySingleton.h"
#include "Engine/ui/Button.h"
#include "Engine/ui/LayoutReader.h"
#include "Engine/ui/TimelineCache.h"
#include "PreMgr/MyUIMgr.h"

// Carries a panel from building to leaving the UI manager. Init calls the subclass hooks InitData
// and then InitUI, so widgets are built when the data is already set. Commands come in through
// RunUI, which answers show or hide here and reports other commands as errors.
bool UIBase::Init() {
  if (!vx::Node::Init()) return false;
  InitData();
  InitUI();
  return true;
}

bool UIBase::RunUI(UIRunType type, void* arg1, void* arg2) {
  (void)arg2;
  // arg1 points to a bool; a null pointer hides the panel.
  if (type == eUIRunShow) {
    Show(arg1 != nullptr && *static_cast<bool*>(arg1));
    return true;
  }
  MySingleton<MyDebug>::GetInstance()->Error(eResultUnsupported,
                                             "[Error] Error Command! UIIndex = %d, Command = %d", uiIndex_,
                                             static_cast<int>(type));
  return false;
}

bool UIBase::UnknownCommand(UIRunType type) {
  MySingleton<MyDebug>::GetInstance()->Error(eResultUnsupported,
                                             "[Error] Error Common! UIIndex = %d, Common = %d", uiIndex_,
                                             static_cast<int>(type));
  return false;
}

vx::ui::Button* UIBase::HookButton(vx::Node* root, const char* name, int tag,
                                   vx::ui::Widget::TouchCallback handler) {
  auto* button = FindWidget<vx::ui::Button>(root, name);
  button->SetTag(tag);
  button->AddTouchEventListener(std::move(handler));
  return button;
}

vx::Node* UIBase::LoadLayout(const char* file) {
  return vx::ui::LayoutReader::CreateNode(file);
}

vx::ui::ActionTimeline* UIBase::LoadTimeline(const char* file) {
  return vx::ui::TimelineCache::Get().CreateAction(file);
}

void UIBase::OnExit() {
  MySingleton<MyUIMgr>::GetInstance()->UnregisterPanel(this);
  vx::Node::OnExit();
}

// At program exit a panel can outlive the manager's static instance, hence the Alive test before
// GetInstance.
UIBase::~UIBase() {
  // A panel never put on stage (or kept alive past its scene) must not stay reachable.
  if (MyUIMgr::Alive()) MySingleton<MyUIMgr>::GetInstance()->UnregisterPanel(this);
}
