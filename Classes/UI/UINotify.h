// UINotify: the message box of a scene. It shows the queued notices one after another: each
// opens with the layout's "Open" animation, waits for one of its buttons, runs the yes or no
// action of the notice and closes with "Close"; when another notice waits, it opens at once
// without the panel being hidden in between.
#pragma once

#include <string>
#include <utility>

#include "Base/NoticeData.h"
#include "Base/UIBase.h"
#include "Engine/event/Event.h"
#include "Engine/event/KeyEvent.h"
#include "Engine/ui/Button.h"
#include "Engine/ui/Text.h"

class UINotify : public UIBase {
 public:
  static constexpr const char* kLayoutFile = "UI/Message.csb";
  static constexpr int kLocalZOrder = 80000;
  static constexpr float kFocusScale = 1.15f;

  static UINotify* create();

  bool RunUI(UIRunType type, void* arg1, void* arg2) override;
  void InitData() override;
  void InitUI() override;

  // Shows the next queued notice.
  void Work();
  // Starts closing the box.
  void Done();
  void SetShowType(int showType);
  void SetShowType(const std::string& title, const std::string& description);
  void SetLink(const NoticeData::Action& yes, const NoticeData::Action& no, void* data);
  // The end of any animation of the box.
  void OnAnimFinish();
  void UITouchEvent(vx::Ref* sender, vx::ui::TouchEventType type);

  // While a box is open: the arrows move the focus between its buttons (shown enlarged), Enter
  // presses the focused one (yes or OK until moved), Escape presses no (or OK). The box takes
  // every key it is open for.
  void OnKey(vx::KeyPress& press);
  bool IsNoFocused() const { return focusNo_; }
  void OnEnter() override;
  void OnExit() override;
  ~UINotify() override;

  bool IsBusy() const { return busy_; }
  bool IsClosing() const { return closing_; }

 private:
  // The buttons of the open box's row: yes (or OK) and no (null in an OK box); both null when
  // no row with buttons is shown.
  std::pair<vx::ui::Button*, vx::ui::Button*> OpenButtons();
  void ShowFocus(bool shown);
  vx::RefPtr<vx::ui::ActionTimeline> timeline_;
  vx::ui::Text* content1_ = nullptr;
  vx::ui::Text* content2_ = nullptr;
  vx::ui::Widget* messageY_ = nullptr;
  vx::ui::Widget* messageYN_ = nullptr;
  vx::ui::Widget* messageYN2_ = nullptr;
  vx::ui::Widget* messageStop_ = nullptr;
  vx::ui::Button* messageYY_ = nullptr;
  bool busy_ = false;
  bool closing_ = false;
  NoticeData::Action yes_;
  NoticeData::Action no_;
  void* data_ = nullptr;
  vx::EventListenerCustom* keys_ = nullptr;
  bool focusNo_ = false;
};
