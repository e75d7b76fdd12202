// MyUIMgr.
#include "PreMgr/MyUIMgr.h"

// Maps each index to one panel: registering again replaces the old entry, a null panel is ignored,
// and RunUI looks the panel up afresh on each call.
void MyUIMgr::RegisterUI(int index, UIBase* panel) {
  if (panel == nullptr) return;
  panels_[index] = panel;
}

void MyUIMgr::UnregisterUI(int index) {
  panels_.erase(index);
}

void MyUIMgr::UnregisterPanel(const UIBase* panel) {
  std::erase_if(panels_, [panel](const auto& slot) { return slot.second == panel; });
}

bool MyUIMgr::RunUI(int index, UIRunType type, void* arg1, void* arg2) {
  auto it = panels_.find(index);
  if (it == panels_.end()) return false;
  return it->second->RunUI(type, arg1, arg2);
}

UIBase* MyUIMgr::GetUI(int index) const {
  auto it = panels_.find(index);
  return it == panels_.end() ? nullptr : it->second;
}
