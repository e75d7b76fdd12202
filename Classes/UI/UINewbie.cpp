// UINewbie.
#include "UI/UINewbie.h"

#include <cstdio>

#include "Base/MySingleton.h"
#include "PreMgr/MyGlobalDataMgr.h"
#include "PreMgr/MyUIMgr.h"

namespace {
constexpr const char* kLayout = "UI/GameTeaching.csb";
}  // namespace

UINewbie* UINewbie::create() {
  UINewbie* newbie = vx::CreateNode<UINewbie>();
  if (newbie != nullptr) newbie->SetUIIndex(eUINewbie);
  return newbie;
}

void UINewbie::InitData() {
  page_ = 0;
}

void UINewbie::InitUI() {
  vx::Node* layout = LoadLayout(kLayout);
  AddChild(layout);
  vx::Node* root = FindWidget<vx::Node>(layout, "GameTeaching_UI");
  next_ = FindWidget<vx::ui::Widget>(root, "GameTeaching_Next");
  next_->AddTouchEventListener([this](vx::Ref* s, vx::ui::TouchEventType t) { UITouchEvent(s, t); });
  char name[32];
  for (int n = 1; n <= kPages; ++n) {
    std::snprintf(name, sizeof name, "GameTeaching_%d", n);
    pages_[n - 1] = FindWidget<vx::Node>(root, name);
    pages_[n - 1]->SetVisible(false);
  }
  pages_[0]->SetVisible(true);
}

void UINewbie::UITouchEvent(vx::Ref* sender, vx::ui::TouchEventType type) {
  if (type != vx::ui::TouchEventType::kEnded || sender != next_) return;
  if (page_ >= kPages) return;  // closed already: the panel stays hidden
  if (page_ == kPages - 1) {
    SetVisible(false);
    MySingleton<MyGlobalDataMgr>::GetInstance()->newPlayer_ = false;
    bool show = true;
    MySingleton<MyUIMgr>::GetInstance()->RunUI(eUIWait, eUIRunShowEvent, &show);
  } else {
    pages_[page_]->SetVisible(false);
    pages_[page_ + 1]->SetVisible(true);
  }
  ++page_;
}
