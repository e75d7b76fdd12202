// UINotify: the message box of a scene. It shows the queued notices one after another: each
// opens with the layout's "Open" animation, waits for one of its buttons, runs the yes or no
// action of the notice and closes with "Close"; when another notice waits, it opens at once
// without the panel being hidden in between.
#pragma once

#include <string>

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

  // Enter answers yes (or OK), Escape no (or OK) while a box is open.
  void OnKey(vx::Key key);
  void OnEnter() override;
  void OnExit() override;
  ~UINotify() override;

  bool IsBusy() const { return busy_; }
  bool IsClosing() const { return closing_; }

 private:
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
};
