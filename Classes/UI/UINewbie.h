// UINewbie: the tutorial a new player sees once — six picture pages stepped through with one
// next button. Passing the last page closes it, ends the new-player state and opens the home
// screen's mission board.
#pragma once

#include <array>
#include <span>

#include "Base/UIBase.h"
#include "Data/ContentNeeds.h"
#include "Engine/ui/Widget.h"

class UINewbie : public UIBase {
 public:
  static constexpr int kPages = 6;

  static UINewbie* create();
  // The teaching layout, with the nodes the panel finds in it.
  static std::span<const ContentNeeds::Layout> LayoutNeeds();

  void InitData() override;
  void InitUI() override;
  void UITouchEvent(vx::Ref* sender, vx::ui::TouchEventType type);

  int GetPageIndex() const { return page_; }
  vx::ui::Widget* GetNextButton() const { return next_; }
  vx::Node* GetPage(int number) const {
    return number >= 1 && number <= kPages ? pages_[number - 1] : nullptr;
  }

 private:
  std::array<vx::Node*, kPages> pages_{};
  vx::ui::Widget* next_ = nullptr;
  int page_ = 0;
};
