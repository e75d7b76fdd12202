// UINotify: opening, closing and the buttons of the message box.
#include "UI/UINotify.h"

#include "Base/MyDebug.h"
#include "Base/MySingleton.h"
#include "Engine/event/EventDispatcher.h"
#include "Engine/scene/Director.h"
#include "PreMgr/MyNoticeMgr.h"

// Shows queued notices one at a time in a single reusable box. RunUI calls Work, which takes a
// notice from the notice manager, fills the box and plays "Open"; a button press runs the matching
// action and calls Done, which plays "Close". The end of that animation reaches OnAnimFinish,
// which either calls Work for the next notice or hides the box. busy_ covers the whole run,
// including the change from one notice to the next, while closing_ covers only the closing
// animation.
UINotify* UINotify::create() {
  return vx::CreateNode<UINotify>();
}

void UINotify::InitData() {
  busy_ = false;
  closing_ = false;
  yes_ = nullptr;
  no_ = nullptr;
  data_ = nullptr;
}

void UINotify::InitUI() {
  vx::Node* layout = LoadLayout(kLayoutFile);
  SetLocalZOrder(kLocalZOrder);
  AddChild(layout);

  timeline_ = LoadTimeline(kLayoutFile);
  // One callback serves both animations; OnAnimFinish tells them apart by closing_.
  timeline_->SetLastFrameCallFunc([this] { OnAnimFinish(); });
  layout->RunAction(timeline_.get());
  timeline_->Pause();

  auto* root = FindWidget<vx::ui::Widget>(layout, "Message_UI");
  content1_ = FindWidget<vx::ui::Text>(root, "MessageContent_1");
  content2_ = FindWidget<vx::ui::Text>(root, "MessageContent_2");
  messageY_ = FindWidget<vx::ui::Widget>(root, "MessageY");
  messageYN_ = FindWidget<vx::ui::Widget>(root, "MessageYN");
  messageYN2_ = FindWidget<vx::ui::Widget>(root, "MessageYN_2");
  messageStop_ = FindWidget<vx::ui::Widget>(root, "Message_Stop");
  messageYY_ = FindWidget<vx::ui::Button>(root, "MessageY_Y");

  // The tag carries the answer, 0 for yes and 1 for no, so one handler serves the buttons of all
  // three button groups.
  const std::pair<const char*, int> buttons[] = {
      {"MessageY_Y", 0}, {"MessageYN_Y", 0}, {"MessageYN_2_Y", 0}, {"MessageYN_N", 1}, {"MessageYN_2_N", 1}};
  for (const auto& [name, tag] : buttons) {
    auto* button = FindWidget<vx::ui::Button>(root, name);
    button->SetTag(tag);
    button->AddTouchEventListener(
        [this](vx::Ref* sender, vx::ui::TouchEventType type) { UITouchEvent(sender, type); });
  }

  messageStop_->SetVisible(true);
  SetVisible(false);
}

// The keys are heard while the box is on stage.
void UINotify::OnEnter() {
  UIBase::OnEnter();
  if (keys_ != nullptr) return;
  keys_ = vx::Director::Get().GetEventDispatcher().AddCustomEventListener(
      vx::kKeyEventName, [this](vx::EventCustom* e) {
        if (e->GetUserData() != nullptr) OnKey(*static_cast<vx::KeyPress*>(e->GetUserData()));
      });
}

std::pair<vx::ui::Button*, vx::ui::Button*> UINotify::OpenButtons() {
  if (messageY_->IsVisible()) return {messageYY_->IsVisible() ? messageYY_ : nullptr, nullptr};
  const bool first = messageYN_->IsVisible();
  if (!first && !messageYN2_->IsVisible()) return {nullptr, nullptr};
  vx::ui::Widget* row = first ? messageYN_ : messageYN2_;
  return {FindWidget<vx::ui::Button>(row, first ? "MessageYN_Y" : "MessageYN_2_Y"),
          FindWidget<vx::ui::Button>(row, first ? "MessageYN_N" : "MessageYN_2_N")};
}

// The focused button stands out by its size only once the keyboard has moved the focus, so a
// player who taps sees the box as it was drawn.
void UINotify::ShowFocus(bool shown) {
  const auto [yes, no] = OpenButtons();
  if (yes != nullptr) yes->SetScale(shown && !focusNo_ ? kFocusScale : 1.0f);
  if (no != nullptr) no->SetScale(shown && focusNo_ ? kFocusScale : 1.0f);
}

void UINotify::OnKey(vx::KeyPress& press) {
  if (!IsVisible() || closing_) return;
  press.taken = true;  // nothing beneath an open box hears its keys
  const auto [yes, no] = OpenButtons();
  // A box without buttons (eNotifyShowNone) is closed by the game, not by a key.
  if (yes == nullptr) return;
  switch (press.key) {
    case vx::Key::kEnter:
      UITouchEvent(focusNo_ && no != nullptr ? no : yes, vx::ui::TouchEventType::kEnded);
      break;
    case vx::Key::kEscape:
      UITouchEvent(no != nullptr ? no : yes, vx::ui::TouchEventType::kEnded);
      break;
    default:
      if (no == nullptr) return;
      // Left and up go to the button on the left, right and down to the one on the right.
      {
        const bool toLeft = press.key == vx::Key::kLeft || press.key == vx::Key::kUp;
        const bool noOnLeft = no->GetPosition().x < yes->GetPosition().x;
        focusNo_ = toLeft == noOnLeft;
      }
      ShowFocus(true);
      break;
  }
}

void UINotify::OnExit() {
  if (keys_ != nullptr) vx::Director::Get().GetEventDispatcher().RemoveEventListener(keys_);
  keys_ = nullptr;
  UIBase::OnExit();
}

UINotify::~UINotify() {
  if (keys_ != nullptr) vx::Director::Get().GetEventDispatcher().RemoveEventListener(keys_);
}

bool UINotify::RunUI(UIRunType type, void* arg1, void* arg2) {
  (void)arg1;
  (void)arg2;
  if (type != eUIRunNextNotice) return UnknownCommand(type);
  // While a notice is showing the command does nothing; OnAnimFinish looks at the queue again when
  // the box closes.
  if (!busy_) Work();
  return true;
}

void UINotify::Work() {
  const NoticeData notice = MySingleton<MyNoticeMgr>::GetInstance()->GetNextCommonNotice();
  if (notice.type_ == 0) return;
  // Busy before anything else: a notice pushed while this one is set up (the error notice of
  // an unknown button layout) waits for its turn instead of being set up inside this one.
  busy_ = true;
  // The focus starts on yes, and the last box's enlarged button shrinks back before its row hides.
  focusNo_ = false;
  ShowFocus(false);
  SetShowType(notice.showType_);
  SetShowType(notice.title_, notice.description_);
  SetLink(notice.yesAction_, notice.noAction_, notice.data_);
  SetVisible(true);
  timeline_->Play("Open", false);
}

void UINotify::Done() {
  // Set before the animation starts, because OnAnimFinish acts only when it is set; it also makes
  // UITouchEvent ignore a second press during the close.
  closing_ = true;
  timeline_->Play("Close", false);
}

void UINotify::SetShowType(int showType) {
  switch (showType) {
    case eNotifyShowOK:
    case eNotifyShowNone:
      messageY_->SetVisible(true);
      messageYN_->SetVisible(false);
      messageYN2_->SetVisible(false);
      // Both cases use the same group, but eNotifyShowNone hides its button, so that box offers
      // nothing to press.
      messageYY_->SetVisible(showType == eNotifyShowOK);
      break;
    case eNotifyShowYesNo:
    case eNotifyShowYesNo2:
      messageY_->SetVisible(false);
      messageYN_->SetVisible(showType == eNotifyShowYesNo);
      messageYN2_->SetVisible(showType == eNotifyShowYesNo2);
      break;
    default:
      MySingleton<MyDebug>::GetInstance()->Error(eResultUnsupported, "UINotify::SetShowType unhandle %d",
                                                 showType);
      break;
  }
}

void UINotify::SetShowType(const std::string& title, const std::string& description) {
  content1_->SetString(title);
  content2_->SetString(description);
}

// The data pointer is stored as it is and handed to the action on a press, so what it points to
// must live until then.
void UINotify::SetLink(const NoticeData::Action& yes, const NoticeData::Action& no, void* data) {
  yes_ = yes;
  no_ = no;
  data_ = data;
}

void UINotify::UITouchEvent(vx::Ref* sender, vx::ui::TouchEventType type) {
  if (closing_ || type != vx::ui::TouchEventType::kEnded) return;
  // An action may take the scene (and this panel) down; finish the close on a live panel.
  vx::RefPtr<UINotify> keep(this);
  const int tag = static_cast<vx::Node*>(sender)->GetTag();
  // A copy runs, so the action stays whole even when running it changes this box's actions.
  if (tag == 1 && no_) {
    NoticeData::Action action = no_;
    action(data_);
  } else if (tag == 0 && yes_) {
    NoticeData::Action action = yes_;
    action(data_);
  }
  // The box closes whether or not an action was set; a button without one simply dismisses the
  // notice.
  Done();
}

void UINotify::OnAnimFinish() {
  if (!closing_) return;
  // Cleared before Work, or the buttons of the next notice would stay dead.
  closing_ = false;
  if (MySingleton<MyNoticeMgr>::GetInstance()->HasCommonNotice()) {
    Work();
  } else {
    busy_ = false;
    SetVisible(false);
  }
}
