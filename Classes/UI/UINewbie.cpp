// UINewbie.
#include "UI/UINewbie.h"

#include "Base/MySingleton.h"
#include "PreMgr/MyGlobalDataMgr.h"
#include "PreMgr/MyUIMgr.h"

namespace {
// Steps through the tutorial pages, with page_ as the only state: InitUI shows the first page, and
// each finished touch on the next button hides the current page and shows the following one. The
// touch on the last page hides the panel, clears the new-player flag and sends a show command to
// the waiting screen.
constexpr const char* kLayout = "UI/GameTeaching.csb";
constexpr const char* kRoot = "GameTeaching_UI";
constexpr const char* kNext = "GameTeaching_Next";
constexpr const char* kPageNames[UINewbie::kPages] = {"GameTeaching_1", "GameTeaching_2", "GameTeaching_3",
                                                      "GameTeaching_4", "GameTeaching_5", "GameTeaching_6"};
constexpr auto kNodes = ContentNeeds::Names({kRoot, kNext}, kPageNames);
constexpr ContentNeeds::Layout kNeeds[] = {{kLayout, kNodes, {}}};
}  // namespace

UINewbie* UINewbie::create() {
  UINewbie* newbie = vx::CreateNode<UINewbie>();
  if (newbie != nullptr) newbie->SetUIIndex(eUINewbie);
  return newbie;
}

std::span<const ContentNeeds::Layout> UINewbie::LayoutNeeds() {
  return kNeeds;
}

void UINewbie::InitData() {
  page_ = 0;
}

void UINewbie::InitUI() {
  vx::Node* layout = LoadLayout(kLayout);
  AddChild(layout);
  vx::Node* root = FindWidget<vx::Node>(layout, kRoot);
  next_ = FindWidget<vx::ui::Widget>(root, kNext);
  next_->AddTouchEventListener([this](vx::Ref* s, vx::ui::TouchEventType t) { UITouchEvent(s, t); });
  // All pages are hidden first, so just one is visible whatever the layout file has switched on.
  for (int i = 0; i < kPages; ++i) {
    pages_[i] = FindWidget<vx::Node>(root, kPageNames[i]);
    pages_[i]->SetVisible(false);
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
  // Also runs after the last page: page_ goes from 5 to 6, and the check against kPages then
  // ignores further touches.
  ++page_;
}
