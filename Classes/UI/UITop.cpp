// UITop.
#include "UI/UITop.h"

#include <cstdlib>
#include <string>

#include "Base/MyEvent.h"
#include "Base/MyFormat.h"
#include "Base/MySingleton.h"
#include "Data/ContentIds.h"
#include "Engine/platform/Settings.h"
#include "Engine/platform/UrlOpener.h"
#include "Engine/ui/Button.h"
#include "Engine/ui/CheckBox.h"
#include "Engine/ui/Text.h"
#include "Keep/KeepClock.h"
#include "Keep/MyRoleKeep.h"
#include "Keep/NoticeRow.h"
#include "PreMgr/MyAudioMgr.h"
#include "PreMgr/MyGlobalDataMgr.h"
#include "PreMgr/MyUIMgr.h"
#include "Service/MyFBMgr.h"
#include "Service/MyServiceMgr.h"
#include "UI/UITopDelegate.h"

namespace {
// Builds the top bar from its layout, picks which sign-in card shows, and keeps the level, coins
// and diamonds in step with the profile. The figures are first read from MyRoleKeep by RefreshUI,
// and after that the change events carry the new values straight into the texts. A press on the
// Facebook or guest button passes through Lock, which dims both, and Update lights them again
// after a wait. A finished login arrives as a RunUI command, which hides both panels. The static
// firstOfRun_ outlives the bar, so a bar built later in the run behaves differently from the
// first.
constexpr const char* kLayout = "UI/PlayersInfo.csb";
constexpr const char* kRoot = "PlayersInfo_UI";
constexpr const char* kFBSignIn = "PlayersInfo_FB_SignIn";
constexpr const char* kFBPlay = "PlayersInfo_FB_Play";
constexpr const char* kSignIn = "PlayersInfo_SignIn";
constexpr const char* kLevel = "PlayersInfo_Lv";
constexpr const char* kCoins = "PlayersInfo_G";
constexpr const char* kDiamonds = "PlayersInfo_M";
constexpr const char* kPlayPanel = "PlayersInfo_Play";
constexpr const char* kFBPanel = "PlayersInfo_FB";
constexpr const char* kAgree = "CheckBox_1";
constexpr const char* kAgreeText = "PlayersInfo_Agree";
constexpr const char* kCards = "PlayersInfo_Cards";
// Holds each node name that InitUI looks up, so a lookup added there needs its name added here as
// well.
constexpr const char* kNodes[] = {kRoot,     kFBSignIn,  kFBPlay,  kSignIn, kLevel,     kCoins,
                                  kDiamonds, kPlayPanel, kFBPanel, kAgree,  kAgreeText, kCards};
// The panels of the buildings: while one is open the sign-in cards step aside.
constexpr int kBuildingPanels[] = {eUIRanking, eUILevel, eUIInfo, eUIFriend, eUISkill};
constexpr ContentNeeds::Layout kNeeds[] = {{kLayout, kNodes, {}}};

// The page the game server serves beside its game calls: at the root of the server's address,
// whatever path the calls go to.
constexpr const char* kTermsPath = "terms";

int SecondsField(std::time_t t) {
  std::tm local{};
  localtime_r(&t, &local);
  return local.tm_sec;
}
}  // namespace

UITop* UITop::create() {
  UITop* top = vx::CreateNode<UITop>();
  if (top != nullptr) top->SetUIIndex(eUITop);
  return top;
}

std::span<const ContentNeeds::Layout> UITop::LayoutNeeds() {
  return kNeeds;
}

// InitUI reads agreed_ to light the Facebook button, so it has to be reset first. Update and the
// event handlers use nodes that InitUI finds, so InitUI must have run before the first frame or
// event reaches them.
void UITop::InitData() {
  agreed_ = false;
  pending_ = false;
  stamp_ = 0;
  RegistEventExpChange();
  RegistEventMoneyChange();
  RegistEventDiamondChange();
  ScheduleUpdate();
}

void UITop::InitUI() {
  vx::Node* layout = LoadLayout(kLayout);
  AddChild(layout);
  root_ = FindWidget<vx::Node>(layout, kRoot);
  auto touch = [this](vx::Ref* s, vx::ui::TouchEventType t) { UITouchEvent(s, t); };
  fbSignIn_ = FindWidget<vx::ui::Button>(root_, kFBSignIn);
  fbPlay_ = FindWidget<vx::ui::Button>(root_, kFBPlay);
  signIn_ = FindWidget<vx::ui::Button>(root_, kSignIn);
  // The tags are what UITouchEvent switches on; a button without its tag would end in the wrong
  // case or in none.
  fbSignIn_->SetTag(eTagFBSignIn);
  fbPlay_->SetTag(eTagFBPlay);
  signIn_->SetTag(eTagSignIn);
  for (vx::ui::Button* b : {fbSignIn_, fbPlay_, signIn_}) b->AddTouchEventListener(touch);
  level_ = FindWidget<vx::ui::Text>(root_, kLevel);
  coins_ = FindWidget<vx::ui::Text>(root_, kCoins);
  diamonds_ = FindWidget<vx::ui::Text>(root_, kDiamonds);
  playPanel_ = FindWidget<vx::Node>(root_, kPlayPanel);
  fbPanel_ = FindWidget<vx::Node>(root_, kFBPanel);
  agree_ = FindWidget<vx::ui::CheckBox>(root_, kAgree);
  cards_ = FindWidget<vx::Node>(root_, kCards);

  MyRoleKeep* role = MySingleton<MyRoleKeep>::GetInstance();
  MyServiceMgr* service = MySingleton<MyServiceMgr>::GetInstance();
  if (!role->GetAccountID().empty()) {
    fbPanel_->SetVisible(false);
    if (service->IsLoggedIn()) {
      playPanel_->SetVisible(false);
    } else if (firstOfRun_) {
      // With a known account, the first bar of a run logs in by itself and shows no card. A later
      // bar that finds the service logged out shows the play panel instead, and leaves the login
      // to a press.
      playPanel_->SetVisible(false);
      service->Login();
    } else {
      playPanel_->SetVisible(true);
    }
  } else {
    playPanel_->SetVisible(false);
    fbPanel_->SetVisible(true);
    // The box starts cleared to match agreed_, which InitData set to false. UITouchEventAgree
    // flips the flag without reading the box, so the two must start out equal.
    agree_->SetSelected(false);
    agree_->AddTouchEventListener([this](vx::Ref* s, vx::ui::TouchEventType t) { UITouchEventAgree(s, t); });
    auto* terms = FindWidget<vx::ui::Text>(root_, kAgreeText);
    terms->SetTouchEnabled(true);
    terms->AddTouchEventListener([](vx::Ref*, vx::ui::TouchEventType t) {
      if (t == vx::ui::TouchEventType::kEnded) OpenTerms();
    });
    fbSignIn_->SetBright(agreed_);
    fbSignIn_->SetEnabled(agreed_);
    // Having no account ID marks the player as new. The eUIRunLoginFinish command reads this flag
    // to decide whether to call the delegate.
    MySingleton<MyGlobalDataMgr>::GetInstance()->newPlayer_ = true;
  }
  RefreshUI();
  firstOfRun_ = false;
}

bool UITop::RunUI(UIRunType type, void* arg1, void* arg2) {
  (void)arg1;
  (void)arg2;
  switch (type) {
    case eUIRunLoginFinish:
      playPanel_->SetVisible(false);
      fbPanel_->SetVisible(false);
      if (MySingleton<MyGlobalDataMgr>::GetInstance()->newPlayer_ && delegate_ != nullptr)
        delegate_->onNewbieClick();
      return true;
    case eUIRunRefreshTop:
      RefreshUI();
      return true;
    default:
      return UnknownCommand(type);
  }
}

void UITop::Update(float dt) {
  (void)dt;
  // Runs before the test of pending_, because the cards must follow the building panels on every
  // frame, not only while the buttons are locked.
  FollowPanels();
  if (!pending_) return;
  const std::time_t now = static_cast<std::time_t>(KeepClock::Now());
  // Zero means that the wait has no starting time yet. The first frame after Lock only records the
  // time, and the frames after it compare against that.
  if (stamp_ == 0) {
    stamp_ = now;
    return;
  }
  if (std::abs(SecondsField(now) - SecondsField(stamp_)) < kUnlockSeconds) return;
  stamp_ = now;
  SetSignInUsable(true);
  pending_ = false;
}

// A building's panel lies under the bar; the sign-in cards would cover its title, its close button
// and its first row, so they are hidden while it is open and come back when it closes. Which card
// shows is still decided by the sign-in state alone.
void UITop::FollowPanels() {
  MyUIMgr* ui = MySingleton<MyUIMgr>::GetInstance();
  bool open = false;
  for (int index : kBuildingPanels) {
    const UIBase* panel = ui->GetUI(index);
    open = open || (panel != nullptr && panel->IsVisible());
  }
  cards_->SetVisible(!open);
}

void UITop::SetLV(uint16_t level) {
  level_->SetString(std::to_string(level));
}

void UITop::SetMoney(int64_t coins) {
  coins_->SetString(MyFormat::Thousands(coins));
}

void UITop::SetDiamond(int32_t diamonds) {
  diamonds_->SetString(std::to_string(diamonds));
}

void UITop::RefreshUI() {
  MyRoleKeep* role = MySingleton<MyRoleKeep>::GetInstance();
  SetLV(role->GetLevel());
  SetMoney(role->GetMoney());
  SetDiamond(role->GetDiamond());
}

// The event carries a bare pointer, so the cast here must match what the sender puts in:
// ExpChangeData for experience, int64_t for coins, int32_t for diamonds. An event without data
// leaves the text as it was.
void UITop::OnEventExpChange(vx::EventCustom* event) {
  if (event != nullptr && event->GetUserData() != nullptr)
    SetLV(static_cast<ExpChangeData*>(event->GetUserData())->level);
}

void UITop::OnEventMoneyChange(vx::EventCustom* event) {
  if (event != nullptr && event->GetUserData() != nullptr)
    SetMoney(*static_cast<int64_t*>(event->GetUserData()));
}

void UITop::OnEventDiamondChange(vx::EventCustom* event) {
  if (event != nullptr && event->GetUserData() != nullptr)
    SetDiamond(*static_cast<int32_t*>(event->GetUserData()));
}

void UITop::UITouchEvent(vx::Ref* sender, vx::ui::TouchEventType type) {
  auto* widget = dynamic_cast<vx::Node*>(sender);
  if (type != vx::ui::TouchEventType::kEnded || widget == nullptr) return;
  MySingleton<MyAudioMgr>::GetInstance()->PlayEffect(ContentIds::kSoundClick, false);
  MyServiceMgr* service = MySingleton<MyServiceMgr>::GetInstance();
  switch (widget->GetTag()) {
    case eTagFBSignIn: {
      Lock();
      MyFBMgr* fb = MySingleton<MyFBMgr>::GetInstance();
      // The mode is set before FBLink starts, so that it is already in place when the link begins.
      fb->SetCreateAccountMode(true);
      fb->FBLink();
      break;
    }
    case eTagFBPlay:
      Lock();
      service->CreateAccount("", "");
      break;
    case eTagSignIn:
      service->Login();
      break;
    default:
      break;
  }
}

void UITop::UITouchEventAgree(vx::Ref* sender, vx::ui::TouchEventType type) {
  (void)sender;
  if (type != vx::ui::TouchEventType::kEnded) return;
  agreed_ = !agreed_;
  fbSignIn_->SetBright(agreed_);
  fbSignIn_->SetEnabled(agreed_);
}

std::string UITop::TermsUrl() {
  const vx::Settings& settings = vx::Settings::Get();
  std::string url = settings.GetString("termsUrl");
  // The termsUrl setting wins whenever it is filled; the server's address is only the fallback.
  if (!url.empty()) return url;
  const std::string server = settings.GetString("serverUrl");
  const size_t scheme = server.find("://");
  if (scheme == std::string::npos) return "";
  // Adding 3 steps over the separator's own slashes, so the search finds the first slash after the
  // host and substr cuts the path off there. With no such slash, path is npos and substr keeps the
  // whole string.
  const size_t path = server.find('/', scheme + 3);
  return server.substr(0, path) + "/" + kTermsPath;
}

// Tapping the agreement's words (not its box) shows what is agreed to; the box alone agrees.
void UITop::OpenTerms() {
  MySingleton<MyAudioMgr>::GetInstance()->PlayEffect(ContentIds::kSoundClick, false);
  if (!vx::UrlOpener::Open(TermsUrl())) NoticeRow::Push(ContentIds::kNoticeNoBrowser);
}

void UITop::Lock() {
  SetSignInUsable(false);
  pending_ = true;
  // The lock counts from this press, not from the end of an earlier one.
  stamp_ = 0;
}

// Facebook needs both the end of the lock and the player's agreement, the guest button only the
// former. If a guest press locks them while the box is clear, the unlock calls this with on true
// and agreed_ false: the guest button lights up and Facebook stays dim. The plain sign-in button
// is never dimmed here.
void UITop::SetSignInUsable(bool on) {
  fbSignIn_->SetBright(on && agreed_);
  fbSignIn_->SetEnabled(on && agreed_);
  fbPlay_->SetBright(on);
  fbPlay_->SetEnabled(on);
}
