// UINotify: opening, closing and the buttons of the message box.
#include "UI/UINotify.h"

#include "Base/MyDebug.h"
#include "Base/MySingleton.h"
#include "Engine/event/EventDispatcher.h"
#include "Engine/scene/Director.h"
#include "PreMgr/MyNoticeMgr.h"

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
        if (e->GetUserData() != nullptr) OnKey(*static_cast<const vx::Key*>(e->GetUserData()));
      });
}

void UINotify::OnKey(vx::Key key) {
  if (!IsVisible() || closing_) return;
  vx::ui::Widget* row = messageY_->IsVisible()    ? messageY_
                        : messageYN_->IsVisible() ? messageYN_
                                                  : messageYN2_;
  const char* name = row == messageY_    ? "MessageY_Y"
                     : row == messageYN_ ? (key == vx::Key::kEnter ? "MessageYN_Y" : "MessageYN_N")
                                         : (key == vx::Key::kEnter ? "MessageYN_2_Y" : "MessageYN_2_N");
  auto* button = FindWidget<vx::ui::Button>(row, name);
  // A box without buttons (eNotifyShowNone) is closed by the game, not by a key.
  if (!row->IsVisible() || !button->IsVisible()) return;
  UITouchEvent(button, vx::ui::TouchEventType::kEnded);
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
  if (!busy_) Work();
  return true;
}

void UINotify::Work() {
  const NoticeData notice = MySingleton<MyNoticeMgr>::GetInstance()->GetNextCommonNotice();
  if (notice.type_ == 0) return;
  // Busy before anything else: a notice pushed while this one is set up (the error notice of
  // an unknown button layout) waits for its turn instead of being set up inside this one.
  busy_ = true;
  SetShowType(notice.showType_);
  SetShowType(notice.title_, notice.description_);
  SetLink(notice.yesAction_, notice.noAction_, notice.data_);
  SetVisible(true);
  timeline_->Play("Open", false);
}

void UINotify::Done() {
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
  Done();
}

void UINotify::OnAnimFinish() {
  if (!closing_) return;
  closing_ = false;
  if (MySingleton<MyNoticeMgr>::GetInstance()->HasCommonNotice()) {
    Work();
  } else {
    busy_ = false;
    SetVisible(false);
  }
}
