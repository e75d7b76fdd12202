// UIWait.
#include "UI/UIWait.h"

#include <cstdio>
#include <ctime>

#include "Base/Later.h"
#include "Base/MyFormat.h"
#include "Base/MySingleton.h"
#include "Data/ContentIds.h"
#include "Data/MyMaintainDataMgr.h"
#include "Data/MyMissionDataMgr.h"
#include "Data/MyRoleDataMgr.h"
#include "Data/RoleData.h"
#include "Engine/platform/Settings.h"
#include "Engine/platform/UrlOpener.h"
#include "Engine/ui/Button.h"
#include "Engine/ui/ImageView.h"
#include "Engine/ui/LoadingBar.h"
#include "Engine/ui/PageView.h"
#include "Engine/ui/Text.h"
#include "Keep/ExtraKeep.h"
#include "Keep/KeepClock.h"
#include "Keep/MyRoleKeep.h"
#include "Keep/MySetKeep.h"
#include "Keep/NoticeRow.h"
#include "PreMgr/MyAudioMgr.h"
#include "PreMgr/MyGlobalDataMgr.h"
#include "PreMgr/MyUIMgr.h"
#include "Service/MyPlatformInterfaceMgr.h"
#include "Service/MyServiceMgr.h"
#include "UI/UIWaitDelegate.h"

namespace {
// Builds the home village: six buildings on a paged view, the sound and music switches, the link
// buttons and the board of running missions. InitUI loads the main layout, hangs each building
// into its slot with a timeline of its own, then sets up the smaller groups, which all look up
// their nodes under root_. A touch on a building plays its push or stand animation and, on
// release, goes to OnBuildingClick, which opens a panel or collects from the farm. Farm events
// refresh the coin texts and keep farmFull_, which picks the farm's animations. The board is built
// at most once for each panel, and eventBuilt_ tells whether it exists.
constexpr const char* kLayout = "UI/Wait.csb";
constexpr const char* kEventLayout = "UI/WaitEvent.csb";
constexpr const char* kSoundLayout = "UI/GameSound.csb";
constexpr const char* kMusicLayout = "UI/GameMusic.csb";
constexpr const char* kSoundOpen = "Open";    // SOUND_OPEN_ANI_NAME
constexpr const char* kSoundClose = "Close";  // SOUND_CLOSE_ANI_NAME
constexpr const char* kStart = "Start";
constexpr const char* kStand = "Stand";
constexpr const char* kPush = "Push";
constexpr const char* kFullStand = "FullStand";
constexpr const char* kFullPush = "FullPush";
constexpr const char* kRoot = "Wait_UI";
constexpr const char* kPages = "Wait_PageView";
constexpr size_t kPageCount = 3;
constexpr const char* kPageDots[kPageCount] = {"Wait_PageDot_1", "Wait_PageDot_2", "Wait_PageDot_3"};
constexpr float kDotScaleCurrent = 1.4f;
constexpr uint8_t kDotOpacityOther = 120;
// Per building, by tag: its place and button on the page, its layout and that layout's root.
constexpr const char* kHouseSlots[UIWait::kHouses] = {"Wait_House_1", "Wait_House_2", "Wait_House_3",
                                                      "Wait_House_4", "Wait_House_5", "Wait_House_6"};
constexpr const char* kHouseButtons[UIWait::kHouses] = {"Wait_House_Button_1", "Wait_House_Button_2",
                                                        "Wait_House_Button_3", "Wait_House_Button_4",
                                                        "Wait_House_Button_5", "Wait_House_Button_6"};
constexpr const char* kHouseFiles[UIWait::kHouses] = {"UI/WaitHouse01.csb", "UI/WaitHouse02.csb",
                                                      "UI/WaitHouse03.csb", "UI/WaitHouse04.csb",
                                                      "UI/WaitHouse05.csb", "UI/WaitHouse06.csb"};
constexpr const char* kHouseRoots[UIWait::kHouses] = {"WaitHouse01", "WaitHouse02", "WaitHouse03",
                                                      "WaitHouse04", "WaitHouse05", "WaitHouse06"};
constexpr const char* kFarmMoney = "Money";
constexpr const char* kFarmStorage = "MoneyMax";
constexpr const char* kFarmTime = "MoneyTime";
constexpr const char* kSoundButton = "GameSoundButton";
constexpr const char* kMusicButton = "GameMusicButton";
constexpr const char* kGamerButton = "Wait_GamerButton";
constexpr const char* kFanPageButton = "Wait_FBButton";
constexpr const char* kMoreGamesButton = "Wait_MG";
constexpr const char* kGetCoinButton = "Wait_GetCoinButton";
constexpr const char* kEventButton = "EventButton";
constexpr const char* kEventRoot = "WaitEvent_UI";
constexpr const char* kEventClose = "WaitEvent_Close";
constexpr const char* kEventList = "WaitEvent_ListView";
constexpr const char* kEventItem = "WaitEvent_Panel_1";
constexpr const char* kCondition = "WaitEvent_Condition";
constexpr const char* kConditionNow = "WaitEvent_ConditionNew";
constexpr const char* kConditionReached = "WaitEvent_ConditionReached";
constexpr const char* kConditionTarget = "WaitEvent_ConditionMax";
constexpr const char* kConditionBar = "WaitEvent_Bar";
// By reward kind 1 (coins), 2 (diamonds), 3 (a role); only coins and diamonds show an amount.
constexpr const char* kRewards[] = {"WaitEvent_Reward_1", "WaitEvent_Reward_2", "WaitEvent_Reward_3"};
constexpr const char* kRewardAmounts[] = {"WaitEvent_Reward_1_NB", "WaitEvent_Reward_2_NB"};
constexpr const char* kRewardRoleIcon = "WaitEvent_Reward_3_RoleIcon";

constexpr auto kNodes = ContentNeeds::Names({kRoot, kPages}, kHouseSlots, kHouseButtons, kPageDots,
                                            {kSoundButton, kMusicButton, kGamerButton, kFanPageButton,
                                             kMoreGamesButton, kGetCoinButton, kEventButton});
constexpr const char* kAnimations[] = {kStart, kStand};
constexpr const char* kHouseAnimations[] = {kStand, kPush};
// The farm needs its three coin texts besides its root, because InitUI looks them up in the farm's
// building only.
constexpr const char* kFarmNodes[] = {kHouseRoots[UIWait::kFarmTag], kFarmMoney, kFarmStorage, kFarmTime};
// PlayHouse plays the two full variants for the farm alone, while farmFull_ is set.
constexpr const char* kFarmAnimations[] = {kStand, kPush, kFullStand, kFullPush};
constexpr const char* kSwitchAnimations[] = {kSoundOpen, kSoundClose};
constexpr auto kEventNodes =
    ContentNeeds::Names({kEventRoot, kEventClose, kEventList, kEventItem, kCondition, kConditionNow,
                         kConditionReached, kConditionTarget, kConditionBar},
                        kRewards, kRewardAmounts, {kRewardRoleIcon});
// Building `tag`'s layout: its root, and for the farm the coin texts, with its animations.
constexpr ContentNeeds::Layout HouseNeeds(int tag) {
  if (tag == UIWait::kFarmTag) return {kHouseFiles[tag], kFarmNodes, kFarmAnimations};
  // The span of one points into kHouseRoots, which has static storage, so it stays valid after
  // this function returns. A span over a local array would dangle.
  return {kHouseFiles[tag], {&kHouseRoots[tag], 1}, kHouseAnimations};
}
constexpr ContentNeeds::Layout kNeeds[] = {
    {kLayout, kNodes, kAnimations},
    HouseNeeds(0),
    HouseNeeds(1),
    HouseNeeds(2),
    HouseNeeds(3),
    HouseNeeds(4),
    HouseNeeds(5),
    {kSoundLayout, {}, kSwitchAnimations},
    {kMusicLayout, {}, kSwitchAnimations},
    {kEventLayout, kEventNodes, {}},
};

// OnEventUpdateFarm compares the profile's remaining-time text with this one to tell that the farm
// is full. The two must match character for character, or the full look never appears.
constexpr const char* kFullTime = "--:--";
constexpr const char* kLinksKey = "homeLinks";
constexpr float kPushDelay = 1.0f;
constexpr float kRoleIconScale = 0.27f;
const vx::Color4B kConditionColour{255, 255, 91, 255};
// Which link of the "homeLinks" setting each button opens.
enum LinkIndex : size_t { eLinkCommunity = 0, eLinkFanPage = 1, eLinkMoreGames = 2 };

// The longest 64-bit value, the most negative one, takes 20 characters with its sign, so 32 bytes
// hold any result and the closing null.
std::string Decimal(long long value) {
  char text[32];
  std::snprintf(text, sizeof text, "%lld", value);
  return text;
}
}  // namespace

UIWait* UIWait::create() {
  UIWait* wait = vx::CreateNode<UIWait>();
  if (wait != nullptr) wait->SetUIIndex(eUIWait);
  return wait;
}

std::span<const ContentNeeds::Layout> UIWait::LayoutNeeds() {
  return kNeeds;
}

// farmFull_ starts false to agree with the plain stand animation that InitUI plays on each
// building. The first farm event then switches the look only if the farm is full. That event
// writes to texts found in InitUI, so it must not arrive before InitUI has run.
void UIWait::InitData() {
  eventBuilt_ = false;
  farmFull_ = false;
  RegistEventUpdateFarm();
}

void UIWait::InitUI() {
  vx::Node* layout = LoadLayout(kLayout);
  AddChild(layout);
  root_ = FindWidget<vx::Node>(layout, kRoot);
  timeline_ = LoadTimeline(kLayout);
  // The callback is set before Play, so the end of the opening animation cannot be missed. It
  // hands over to the looping stand animation.
  timeline_->SetLastFrameCallFunc([this] { OnLogoLastFrame(); });
  root_->RunAction(timeline_);
  timeline_->Play(kStart, false);

  for (int n = 1; n <= kHouses; ++n) {
    // n counts from 1, while the arrays and the tags count from 0. The third building has n = 3,
    // index 2 and tag 2.
    const size_t i = static_cast<size_t>(n - 1);
    vx::Node* slot = FindWidget<vx::Node>(root_, kHouseSlots[i]);
    const char* file = kHouseFiles[i];
    vx::Node* building = LoadLayout(file);
    slot->AddChild(building);
    houses_[i] = FindWidget<vx::Node>(building, kHouseRoots[i]);
    // Only x is forced to the common kHouseX; each building keeps the height its own layout gives
    // it.
    houses_[i]->SetPosition({kHouseX, houses_[i]->GetPosition().y});
    houseButtons_[i] = FindWidget<vx::ui::Widget>(root_, kHouseButtons[i]);
    // The tag is the building's index. UITouchEvent and OnBuildingClick know a building by this
    // number alone, so the order of the name arrays decides what each button opens.
    houseButtons_[i]->SetTag(n - 1);
    houseButtons_[i]->AddTouchEventListener(
        [this](vx::Ref* s, vx::ui::TouchEventType t) { UITouchEvent(s, t); });
    houseTimelines_[i] = LoadTimeline(file);
    houses_[i]->RunAction(houseTimelines_[i]);
    PlayHouse(n - 1, kStand, true);
    if (n == kFarmTag + 1) {
      money_ = FindWidget<vx::ui::Text>(building, kFarmMoney);
      moneyMax_ = FindWidget<vx::ui::Text>(building, kFarmStorage);
      moneyTime_ = FindWidget<vx::ui::Text>(building, kFarmTime);
    }
  }
  pages_ = FindWidget<vx::ui::PageView>(root_, kPages);
  pages_->SetCustomScrollThreshold(kScrollThreshold);
  // Pages count from 0, as the dots do, so the village opens on the middle one of its three pages.
  pages_->ScrollToPage(1);
  for (size_t i = 0; i < kPageCount; ++i) pageDots_[i] = FindWidget<vx::Node>(root_, kPageDots[i]);
  // Update reads pages_ and pageDots_ on each frame, so it is scheduled only once both are filled.
  ScheduleUpdate();

  InitSoundMusicUI();
  InitWebLinkUI();
  InitEventButton();
}

bool UIWait::RunUI(UIRunType type, void* arg1, void* arg2) {
  (void)arg2;
  switch (type) {
    case eUIRunShowEvent: {
      // arg1 must point to a bool; a null pointer counts as a request to hide.
      const bool show = arg1 != nullptr && *static_cast<bool*>(arg1);
      // Without a running mission there is no board to show; the command still succeeds.
      if (eventBuilt_) eventUI_->SetVisible(show);
      return true;
    }
    default:
      return UnknownCommand(type);
  }
}

void UIWait::OnLogoLastFrame() {
  // The callback goes before the loop starts, so that reaching a last frame again cannot lead back
  // here and restart the animation.
  timeline_->ClearLastFrameCallFunc();
  timeline_->Play(kStand, true);
}

// Starts an animation on one building and records its name beside it. A building without a
// timeline is skipped and nothing is recorded.
void UIWait::PlayHouse(int tag, const char* animation, bool loop) {
  const size_t i = Index(tag);
  if (houseTimelines_[i] == nullptr) return;
  houseTimelines_[i]->Play(animation, loop);
  houseAnimation_[i] = animation;
}

void UIWait::UITouchEvent(vx::Ref* sender, vx::ui::TouchEventType type) {
  auto* widget = dynamic_cast<vx::Node*>(sender);
  if (widget == nullptr) return;
  const int tag = widget->GetTag();
  // The tag indexes the building arrays through PlayHouse, so a sender with a tag outside 0 to
  // kHouses - 1 is dropped before any of them is touched.
  if (tag < 0 || tag >= kHouses) return;
  // Taken once, before the click is handled, so the whole touch step goes by the farm's state as
  // it was when the step began.
  const bool fullFarm = tag == kFarmTag && farmFull_;
  switch (type) {
    case vx::ui::TouchEventType::kBegan:
      PlayHouse(tag, fullFarm ? kFullPush : kPush, false);
      break;
    case vx::ui::TouchEventType::kCanceled:
      PlayHouse(tag, fullFarm ? kFullStand : kStand, true);
      break;
    case vx::ui::TouchEventType::kEnded:
      // A full farm keeps its full look until a collection empties it: a collection that fails
      // leaves it full.
      PlayHouse(tag, fullFarm ? kFullStand : kStand, true);
      // The click comes after the stand animation, so if it leads to a change of the building's
      // look, that change is not overwritten by the line above.
      OnBuildingClick(tag);
      MySingleton<MyAudioMgr>::GetInstance()->PlayEffect(ContentIds::kSoundClick, false);
      break;
    default:
      break;
  }
}

// For a building with a panel, the delegate hears of the click first and the panel is told to show
// after that; without a delegate the panel still opens. The address of the local show is handed
// over, so it is good only for the length of the call.
void UIWait::OnBuildingClick(int tag) {
  MyUIMgr* ui = MySingleton<MyUIMgr>::GetInstance();
  bool show = true;
  switch (tag) {
    case 0:
      if (delegate_ != nullptr) delegate_->onRankingClick();
      ui->RunUI(eUIRanking, eUIRunShow, &show);
      break;
    case 1:
      if (delegate_ != nullptr) delegate_->onLevelClick();
      ui->RunUI(eUILevel, eUIRunShow, &show);
      break;
    case kFarmTag:
      // The farm has no panel. An empty farm sends no request, so tapping it repeatedly costs the
      // service nothing.
      if (MySingleton<MyRoleKeep>::GetInstance()->GetAllowFarmMoney() > 0)
        MySingleton<MyServiceMgr>::GetInstance()->FarmMoney();
      break;
    case 3:
      if (delegate_ != nullptr) delegate_->onInfoClick();
      ui->RunUI(eUIInfo, eUIRunShow, &show);
      break;
    case 4:
      if (delegate_ != nullptr) delegate_->onFriendClick();
      // The friend panel is opened with a show command of its own, not with the eUIRunShow that
      // the other panels get.
      ui->RunUI(eUIFriend, eUIRunShowFriend, &show);
      break;
    case 5:
      if (delegate_ != nullptr) delegate_->onSkillClick();
      ui->RunUI(eUISkill, eUIRunShow, &show);
      MySingleton<MyAudioMgr>::GetInstance()->PlayEffect(ContentIds::kSoundSkill, false);
      break;
    default:
      break;
  }
}

// Takes nothing from the event itself: it is only a signal, and the amounts and the time are read
// afresh from the profile.
void UIWait::OnEventUpdateFarm(vx::EventCustom* event) {
  (void)event;
  MyRoleKeep* role = MySingleton<MyRoleKeep>::GetInstance();
  char text[32];
  std::snprintf(text, sizeof text, "%d", static_cast<int>(role->GetAllowFarmMoney()));
  money_->SetString(text);
  std::snprintf(text, sizeof text, "%d", static_cast<int>(role->GetFarmStorage()));
  moneyMax_->SetString(text);
  const std::string left = role->GetFullStorageLeftTime();
  moneyTime_->SetString(left);
  const bool full = left == kFullTime;
  // The texts change on each event, but the animation only when the farm turns full or stops being
  // full. Without this return, each update would start the loop again from its beginning and cut
  // short a push animation in progress.
  if (full == farmFull_) return;
  farmFull_ = full;
  PlayHouse(kFarmTag, full ? kFullStand : kStand, true);
}

void UIWait::InitSoundMusicUI() {
  auto touch = [this](vx::Ref* s, vx::ui::TouchEventType t) { UITouchEventSound(s, t); };
  MySetKeep* set = MySingleton<MySetKeep>::GetInstance();
  soundButton_ = FindWidget<vx::ui::Button>(root_, kSoundButton);
  soundButton_->AddTouchEventListener(touch);
  vx::Node* sound = LoadLayout(kSoundLayout);
  sound->SetPosition({75, 75});
  soundButton_->AddChild(sound);
  soundTimeline_ = LoadTimeline(kSoundLayout);
  soundButton_->RunAction(soundTimeline_);
  // Passing the stored volume back through the setter leaves the setting as it is and picks the
  // matching open or closed animation. The timeline must be loaded by then, because the setter
  // plays it.
  SetSoundVolume(set->GetEffectVolume());

  musicButton_ = FindWidget<vx::ui::Button>(root_, kMusicButton);
  musicButton_->AddTouchEventListener(touch);
  vx::Node* music = LoadLayout(kMusicLayout);
  music->SetPosition({75, 75});
  musicButton_->AddChild(music);
  musicTimeline_ = LoadTimeline(kMusicLayout);
  musicButton_->RunAction(musicTimeline_);
  SetMusicVolume(set->GetMusicVolume());
}

void UIWait::SetSoundVolume(float volume) {
  MySingleton<MySetKeep>::GetInstance()->SetEffectVolume(volume);
  // The exact comparison with 0 works because SwitchSoundVolume mutes by storing exactly 0.0f. Any
  // other value, however small, shows the switch as open.
  soundTimeline_->Play(volume == 0 ? kSoundClose : kSoundOpen, true);
}

void UIWait::SetMusicVolume(float volume) {
  MySingleton<MySetKeep>::GetInstance()->SetMusicVolume(volume);
  musicTimeline_->Play(volume == 0 ? kSoundClose : kSoundOpen, true);
}

// Goes between silence and full volume only. A stored 0.4 turns to 0 on the first press and to 1
// on the second, so the earlier level is not kept.
void UIWait::SwitchSoundVolume() {
  SetSoundVolume(MySingleton<MySetKeep>::GetInstance()->GetEffectVolume() == 0 ? 1.0f : 0.0f);
}

void UIWait::SwitchMusicVolume() {
  SetMusicVolume(MySingleton<MySetKeep>::GetInstance()->GetMusicVolume() == 0 ? 1.0f : 0.0f);
}

void UIWait::UITouchEventSound(vx::Ref* sender, vx::ui::TouchEventType type) {
  if (type != vx::ui::TouchEventType::kEnded) return;
  if (sender == soundButton_) SwitchSoundVolume();
  if (sender == musicButton_) SwitchMusicVolume();
}

void UIWait::InitWebLinkUI() {
  auto touch = [this](vx::Ref* s, vx::ui::TouchEventType t) { UITouchEventWeb(s, t); };
  gamerButton_ = FindWidget<vx::ui::Button>(root_, kGamerButton);
  moreGames_ = FindWidget<vx::ui::Button>(root_, kMoreGamesButton);
  fbButton_ = FindWidget<vx::ui::Button>(root_, kFanPageButton);
  getCoin_ = FindWidget<vx::ui::Button>(root_, kGetCoinButton);
  for (vx::ui::Button* b : {gamerButton_, moreGames_, fbButton_, getCoin_}) b->AddTouchEventListener(touch);
  gamerButton_->SetVisible(false);
  fbButton_->SetVisible(MySingleton<MyGlobalDataMgr>::GetInstance()->published_);
  // The free coins are offered only to a player who has fewer coins than the offer gives. This is
  // decided once, when the panel is built; later changes in the balance do not bring the button
  // back.
  getCoin_->SetVisible(MySingleton<MyRoleKeep>::GetInstance()->GetMoney() < kFreeCoins);
}

// The dots under the village tell which of its pages is shown, wherever a swipe or a test put it.
void UIWait::Update(float dt) {
  (void)dt;
  // The page is read on each frame instead of being followed through scroll events, so no way of
  // changing it can leave the dots behind. On page 1 the middle dot is drawn at scale 1.4 and full
  // opacity, the outer two at scale 1 and opacity 120.
  const size_t current = pages_->GetCurrentPageIndex();
  for (size_t i = 0; i < kPageCount; ++i) {
    pageDots_[i]->SetScale(i == current ? kDotScaleCurrent : 1.0f);
    pageDots_[i]->SetOpacity(i == current ? 255 : kDotOpacityOther);
  }
}

// Opens the link at this place in the homeLinks setting. An index past the end does nothing and
// gives no notice: with two links set, the one for more games, index 2, is silently skipped.
void UIWait::OpenLink(size_t index) {
  const std::vector<std::string> links = vx::Settings::Get().GetStringList(kLinksKey);
  // Without a browser the link goes only to the log; the player is told so rather than left
  // wondering why the button did nothing.
  if (index < links.size() && !vx::UrlOpener::Open(links[index]))
    NoticeRow::Push(ContentIds::kNoticeNoBrowser);
}

void UIWait::UITouchEventWeb(vx::Ref* sender, vx::ui::TouchEventType type) {
  if (type != vx::ui::TouchEventType::kEnded) return;
  if (sender == gamerButton_) {
    OpenLink(eLinkCommunity);
  } else if (sender == moreGames_) {
    OpenLink(eLinkMoreGames);
  } else if (sender == fbButton_) {
    OpenLink(eLinkFanPage);
  } else if (sender == getCoin_) {
    MyPlatformInterfaceMgr::GetInstance()->ShowVideoAd();
    // Hidden right after the press, so this panel's offer can be taken only once.
    getCoin_->SetVisible(false);
    // After the video, whether or not the player is still on the home screen.
    vx::RefPtr<UIWait> self(this);
    // The captured RefPtr holds a reference to the panel until the delayed call has run. With a
    // plain this, leaving the home screen within the delay could leave the call with a destroyed
    // object.
    Later::Run(kPushDelay, [self] { self->PushNotify(0); });
  }
}

void UIWait::PushNotify(float dt) {
  (void)dt;
  MySingleton<MyServiceMgr>::GetInstance()->UpdateMoney(kFreeCoins, 0);
  const std::string title = NoticeRow::Title(ContentIds::kNoticeCoins, "");
  const std::string text = NoticeRow::Text(ContentIds::kNoticeCoins, "D", static_cast<long long>(kFreeCoins));
  NoticeRow::Push(ContentIds::kNoticeCoins, title.c_str(), text.c_str());
}

int64_t UIWait::LocalHourStamp() {
  return KeepClock::LocalHourStamp();
}

// Lists the awards of the missions running at stamp, one entry for each award and not for each
// mission. A mission with two awards gives two entries with the same ID and condition but their
// own targets, and a mission without awards gives none.
std::vector<MissionDisplayData> UIWait::RunningMissions(int64_t stamp) {
  std::vector<MissionDisplayData> list;
  for (const auto& [id, mission] : MySingleton<MyMissionDataMgr>::GetInstance()->GetRows()) {
    // Both ends belong to the mission: with a start of 10 and an end of 20, the stamps 10 and 20
    // still count and 21 does not.
    if (stamp < mission->EventStart || stamp > mission->EventEnd) continue;
    for (const MissionData::Award& award : mission->EventAwards) {
      MissionDisplayData entry;
      entry.type_ = mission->EventType;
      entry.missionID_ = mission->EventID;
      entry.condition_ = mission->EventExp;
      entry.rewardKind_ = award.Kind;
      entry.target_ = award.Target;
      entry.amount_ = award.Amount;
      list.push_back(std::move(entry));
    }
  }
  return list;
}

void UIWait::InitEventButton() {
  eventButton_ = FindWidget<vx::ui::Button>(root_, kEventButton);
  eventButton_->AddTouchEventListener(
      [this](vx::Ref* s, vx::ui::TouchEventType t) { UITouchEventEvent(s, t); });
  // The list decides both things at once: without an entry the button stays hidden and no board is
  // built, which is why RunUI tests eventBuilt_ before it touches eventUI_.
  const bool running = !RunningMissions(LocalHourStamp()).empty();
  eventButton_->SetVisible(running);
  if (running) InitEventUI();
}

void UIWait::InitEventUI() {
  // Both InitEventButton and a press on the event button come here; the guard keeps a second call
  // from adding another board on top of the first.
  if (eventBuilt_) return;
  vx::Node* layout = LoadLayout(kEventLayout);
  AddChild(layout);
  eventUI_ = FindWidget<vx::Node>(layout, kEventRoot);
  eventClose_ = FindWidget<vx::ui::Button>(eventUI_, kEventClose);
  eventClose_->AddTouchEventListener(
      [this](vx::Ref* s, vx::ui::TouchEventType t) { UITouchEventEvent(s, t); });
  InitListData(RunningMissions(LocalHourStamp()), eventUI_, kEventList, kEventItem);
  MyGlobalDataMgr* global = MySingleton<MyGlobalDataMgr>::GetInstance();
  // The board stays open by itself only for the first panel of a run that builds one, and never
  // for a new player. The flag lives in the global data, so it outlasts this panel, and it is set
  // for new players too. After that the board opens by its button or by the eUIRunShowEvent
  // command.
  if (global->newPlayer_ || global->missionsShown_) eventUI_->SetVisible(false);
  global->missionsShown_ = true;
  eventBuilt_ = true;
}

void UIWait::UITouchEventEvent(vx::Ref* sender, vx::ui::TouchEventType type) {
  if (type != vx::ui::TouchEventType::kEnded) return;
  if (sender == eventButton_) {
    MySingleton<MyAudioMgr>::GetInstance()->PlayEffect(ContentIds::kSoundClick, false);
    InitEventUI();
    eventUI_->SetVisible(true);
  } else if (sender == eventClose_) {
    MySingleton<MyAudioMgr>::GetInstance()->PlayEffect(ContentIds::kSoundClick, false);
    eventUI_->SetVisible(false);
  }
}

// Fills one row of the board from one award. A row that does not exist is skipped without a trace.
void UIWait::SetListData(int index, const MissionDisplayData& entry) {
  vx::ui::Widget* item = GetItem(static_cast<size_t>(index));
  if (item == nullptr) return;
  char text[64];
  std::string signature;
  // A condition that parses but holds no placeholder is copied as it stands, passed as an argument
  // to %s and never as the format itself. Any other goes through Template, which puts the target
  // in. The copy is cut to the 63 bytes that fit in text.
  if (MyFormat::Signature(entry.condition_.c_str(), signature) && signature.empty()) {
    std::snprintf(text, sizeof text, "%s", entry.condition_.c_str());  // a condition without the number
  } else {
    MyFormat::Template(text, sizeof text, entry.condition_.c_str(), "D",
                       static_cast<long long>(entry.target_));
  }
  auto* condition = FindWidget<vx::ui::Text>(item, kCondition);
  condition->SetString(text);
  condition->SetTextColor(kConditionColour);

  // Progress is kept by mission, so awards of the same mission share it. With a progress of 5 and
  // targets of 3 and 10, the first row shows as reached and the second at 50 percent.
  const int64_t progress =
      MySingleton<MyRoleKeep>::GetInstance()->GetExtraKeep().GetMissionProgress(entry.missionID_);
  auto* reached = FindWidget<vx::Node>(item, kConditionReached);
  auto* bar = FindWidget<vx::ui::LoadingBar>(item, kConditionBar);
  auto* current = FindWidget<vx::ui::Text>(item, kConditionNow);
  if (progress < entry.target_) {
    current->SetString(Decimal(progress));
    reached->SetVisible(false);
    // Multiplying before dividing keeps the fraction: 7 of 12 gives 700 / 12 = 58, where dividing
    // first would give 0. The test for a zero target guards the division, since a negative
    // progress would still lead into this branch.
    const int64_t percent = entry.target_ == 0 ? 0 : progress * 100 / entry.target_;  // whole percents
    bar->SetPercent(static_cast<float>(percent));
  } else {
    // Progress past the target is shown as the target: 15 of 10 reads 10 with a full bar.
    current->SetString(Decimal(entry.target_));
    reached->SetVisible(true);
    bar->SetPercent(100);
  }
  for (int kind = 1; kind <= 3; ++kind)
    FindWidget<vx::Node>(item, kRewards[kind - 1])->SetVisible(kind == entry.rewardKind_);
  // kRewardAmounts has entries for kinds 1 and 2 only, so this test also keeps the index kind - 1
  // within the array.
  if (entry.rewardKind_ == 1 || entry.rewardKind_ == 2) {
    FindWidget<vx::ui::Text>(item, kRewardAmounts[entry.rewardKind_ - 1])->SetString(Decimal(entry.amount_));
  } else if (entry.rewardKind_ == 3 && entry.amount_ != 0) {
    const RoleData* role =
        MySingleton<MyRoleDataMgr>::GetInstance()->GetData(static_cast<uint16_t>(entry.amount_));
    auto* icon = FindWidget<vx::ui::ImageView>(item, kRewardRoleIcon);
    if (role != nullptr) icon->LoadTexture(role->RoleHeadPath);
    icon->SetScale(kRoleIconScale);
  }
  // The slash belongs to this text, so a progress of 7 with a target of 12 puts 7 in one text and
  // /12 in the other.
  FindWidget<vx::ui::Text>(item, kConditionTarget)->SetString("/" + Decimal(entry.target_));
}

// Pushes the maintenance notice while the local hour stamp lies within the window of data row 0,
// both ends included. A missing row or a start time of 0 or less means that no maintenance is
// planned.
void UIWait::InitMaintainUI() {
  const MaintainData* row = MySingleton<MyMaintainDataMgr>::GetInstance()->GetData(0);
  if (row == nullptr || row->MaintainSTTime <= 0) return;
  const int64_t now = LocalHourStamp();
  if (now >= row->MaintainSTTime && now <= row->MaintainEDTime) NoticeRow::Push(ContentIds::kNoticeMaintain);
}
