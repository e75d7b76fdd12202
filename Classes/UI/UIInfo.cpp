// UIInfo: building the panel, its commands, its buttons and the info page. The role list is in
// UIInfoRoles.cpp.
#include "UI/UIInfo.h"

#include <cstdio>

#include "Base/MyDebug.h"
#include "Base/MyFormat.h"
#include "Base/MySingleton.h"
#include "Data/ContentIds.h"
#include "Data/MyLevelDataMgr.h"
#include "Data/MyMsgDataMgr.h"
#include "Data/MyRoleDataMgr.h"
#include "Engine/assets/SpriteFrameCache.h"
#include "Engine/ui/Button.h"
#include "Engine/ui/ImageView.h"
#include "Engine/ui/ListView.h"
#include "Engine/ui/LoadingBar.h"
#include "Engine/ui/Text.h"
#include "Keep/MyRoleKeep.h"
#include "PreMgr/MyAudioMgr.h"

namespace {
constexpr const char* kLayout = "UI/RoleInfo.csb";

// The values are both the tags of the buttons and their indexes in kButtonNames. They must stay
// consecutive from 0, as InitUI walks from the first to the last.
enum ButtonTag : int { kTagHome = 0, kTagRoleChoose = 1, kTagRoleInfo = 2 };

// A total of zero gives "0.0%" instead of a division by zero, which is what a player without any
// games sees. 3 of 8 gives "37.5%".
std::string Percent(double part, double whole) {
  char text[32];
  std::snprintf(text, sizeof text, "%3.1f%%", whole > 0 ? part / whole * 100.0 : 0.0);
  return text;
}

// The unit is passed as an argument and not as part of the format, so a plain "%" works: 15 with
// "%" gives "15%".
std::string Whole(long long value, const char* unit = "") {
  char text[32];
  std::snprintf(text, sizeof text, "%lld%s", value, unit);
  return text;
}

// Progress through the current level in percent. Bounds that do not rise (a damaged level
// table) count as a full bar instead of dividing by zero.
double LevelProgress(uint16_t level, int32_t exp) {
  // The level's own row holds its upper bound and the row before holds the lower one; level 1
  // starts from 0. With bounds 100 and 300, 150 points give 25 percent. The result is not clamped,
  // so points above the upper bound give more than 100.
  const MyLevelDataMgr* levels = MySingleton<MyLevelDataMgr>::GetInstance();
  const double top = levels->GetData(level)->PlayersLvExp;
  const double bottom = level > 1 ? levels->GetData(static_cast<uint16_t>(level - 1))->PlayersLvExp : 0.0;
  if (top <= bottom) return 100.0;
  return (exp - bottom) / (top - bottom) * 100.0;
}

}  // namespace

UIInfo* UIInfo::create() {
  return vx::CreateNode<UIInfo>();
}

std::span<const ContentNeeds::Layout> UIInfo::LayoutNeeds() {
  // Must be static, like the array below: the returned span points into them and is used after
  // this function has ended.
  static constexpr auto kNodes = ContentNeeds::Names({kRoot, kInfoPage, kRolePage}, kButtonNames,
                                                     {kExpBar,
                                                      kList,
                                                      kItem,
                                                      kBuyButton,
                                                      kCenterPlace,
                                                      kHead,
                                                      kName,
                                                      kLevel,
                                                      kExpNeeded,
                                                      kGames,
                                                      kWinRate,
                                                      kRightAnswers,
                                                      kAnswerRate,
                                                      kCoinsWon,
                                                      kLevelCoinBonus,
                                                      kLevelScoreBonus,
                                                      kLevelExpBonus,
                                                      kRoleCoinBonus,
                                                      kRoleScoreBonus,
                                                      kRoleExpBonus,
                                                      kItemPlace,
                                                      kItemFrame,
                                                      kItemLock,
                                                      kBadge,
                                                      kBadgeText,
                                                      kLockedBadge,
                                                      kLockedBadgeText,
                                                      kLockHint,
                                                      kLockBar,
                                                      kLockBarBox,
                                                      kLockLeftBox,
                                                      kLockLeft});
  static constexpr ContentNeeds::Layout kNeeds[] = {{kLayout, kNodes, {}}};
  return kNeeds;
}

// An index of -1 means no role is selected yet. The rows are cleared here because InitUI appends
// the first one itself and counts on an empty list.
void UIInfo::InitData() {
  selectedIndex_ = -1;
  items_.clear();
  itemsLoaded_ = 0;
  buyIndex_ = 0;
}

void UIInfo::InitUI() {
  vx::Node* layout = LoadLayout(kLayout);
  AddChild(layout);
  root_ = FindWidget<vx::Node>(layout, kRoot);
  vx::ui::ActionTimeline* timeline = LoadTimeline(kLayout);
  root_->RunAction(timeline);
  timeline->GotoFrameAndPlay(0, true);

  infoPage_ = FindWidget<vx::Node>(root_, kInfoPage);
  rolePage_ = FindWidget<vx::Node>(root_, kRolePage);
  // One listener serves all three buttons, and UITouchEvent tells them apart by the tag set here.
  for (int tag = kTagHome; tag <= kTagRoleInfo; ++tag) {
    vx::ui::Button* button = FindWidget<vx::ui::Button>(root_, kButtonNames[tag]);
    button->SetTag(tag);
    button->AddTouchEventListener([this](vx::Ref* s, vx::ui::TouchEventType t) { UITouchEvent(s, t); });
  }
  expBar_ = FindWidget<vx::ui::LoadingBar>(root_, kExpBar);
  list_ = FindWidget<vx::ui::ListView>(root_, kList);
  centerRole_ = FindWidget<vx::Node>(root_, kCenterPlace);

  // The role table decides how many rows the list will have; the layout itself supplies only the
  // first.
  roleCount_ = static_cast<int32_t>(MySingleton<MyRoleDataMgr>::GetInstance()->GetRows().size());
  items_.reserve(static_cast<size_t>(roleCount_));
  // The item that is already in the layout becomes row 0. Its tag, and that of its buy button, is
  // the row's index, which is how the shared listeners can know the row.
  vx::ui::Widget* first = FindWidget<vx::ui::Widget>(root_, kItem);
  first->SetTag(0);
  first->SetTouchEnabled(true);
  first->AddTouchEventListener(
      [this](vx::Ref* s, vx::ui::TouchEventType t) { UITouchEventSelectRole(s, t); });
  vx::ui::Button* buy = FindWidget<vx::ui::Button>(first, kBuyButton);
  buy->SetTag(0);
  buy->AddTouchEventListener([this](vx::Ref* s, vx::ui::TouchEventType t) { UITouchEventBuyRole(s, t); });
  items_.emplace_back(first);
  if (roleCount_ > 0) SetListData(0, IsOwned(RoleAt(0)), RoleAt(0));
  // Cloned only after row 0 has been set up, so the model is taken from a finished row and not
  // from the bare layout item.
  model_ = first->Clone();

  if (roleCount_ > 0) {
    // Row 0 is already in place, so it is counted before the loading of the others starts. With an
    // empty role table nothing is loaded and the count stays 0.
    itemsLoaded_ = 1;
    StartLoading();
  }
  const MyRoleKeep* profile = MySingleton<MyRoleKeep>::GetInstance();
  // RoleOrder counts from 1 and the list from 0, so a role of order 3 selects index 2. This comes
  // last because the row list and the page nodes have to be set up first.
  SelectRole(MySingleton<MyRoleDataMgr>::GetInstance()->GetData(profile->GetRoleID())->RoleOrder - 1);
}

// Showing is left to the base class and resetting the role list is handled here; any other command
// goes to UnknownCommand, whose answer is returned.
bool UIInfo::RunUI(UIRunType type, void* arg1, void* arg2) {
  switch (type) {
    case eUIRunShow:
      return UIBase::RunUI(type, arg1, arg2);
    case eUIRunResetRoleList:
      ResetRoleListUI();
      return true;
    default:
      return UnknownCommand(type);
  }
}

void UIInfo::Show(bool show) {
  if (!show) {
    SetVisible(false);
    // Closing is also the moment for CheckUpdateRole, so the panel should be closed through
    // Show(false); hiding the node directly would skip that call.
    CheckUpdateRole();
    return;
  }
  // All texts are filled in again at every opening, before the panel becomes visible, so it does
  // not appear with the figures of the last visit. It opens on the info page whichever page was
  // left open.
  ShowInfoPage();
  ShowRoleBonus();
  SwitchUI(eInfoLayoutInfo);
  SetVisible(true);
}

// Sets both pages from one value, so they cannot be visible together.
void UIInfo::SwitchUI(InfoLayoutType type) {
  infoPage_->SetVisible(type == eInfoLayoutInfo);
  rolePage_->SetVisible(type == eInfoLayoutRole);
}

void UIInfo::ShowInfoPage() {
  const MyRoleKeep* profile = MySingleton<MyRoleKeep>::GetInstance();
  const MyMsgDataMgr* texts = MySingleton<MyMsgDataMgr>::GetInstance();
  const PlayerBaseInfo& base = profile->GetBaseInfo();
  const uint16_t level = profile->GetLevel();
  SetText(root_, kName, profile->GetName());
  SetText(root_, kLevel, Whole(level));
  // Past the last level's bound nothing more is needed: 0, never a negative number.
  const int64_t needed = static_cast<int64_t>(profile->GetLevelData()->PlayersLvExp) - profile->GetExp();
  SetText(root_, kExpNeeded, Whole(needed > 0 ? needed : 0));
  // Uses the same level and points as the texts above, so the bar and the figures agree.
  expBar_->SetPercent(static_cast<float>(LevelProgress(level, profile->GetExp())));

  // The "dd" describes the two integers that follow, in order: games played, then games won. A
  // change to the arguments needs the same change there.
  SetText(root_, kGames,
          MyFormat::Template(texts->GetContent(ContentIds::kMsgGames), "dd", base.allGames_, base.winGames_));
  SetText(root_, kWinRate, Percent(base.winGames_, base.allGames_));
  SetText(root_, kRightAnswers, Whole(base.winQAs_));
  SetText(root_, kAnswerRate, Percent(base.winQAs_, base.allQAs_));
  // The unit follows the step the amount was cut by, so 123,456,789 reads as 1 and the
  // hundred-millions unit, not 1 and the ten-thousands one.
  const MyFormat::Shortened won = MyFormat::Shorten(base.winMoney_);
  // The unit texts have consecutive ids, so step 1 takes the first and step 2 the one after it.
  // Step 0 means that the amount was not shortened and gets no unit.
  const std::string unit =
      won.step > 0 ? texts->GetContent(static_cast<uint16_t>(ContentIds::kMsgFirstUnit + won.step - 1)) : "";
  // The separators go into the shortened number and the unit is added last, so the unit text is
  // not touched by the grouping.
  SetText(root_, kCoinsWon, MyFormat::Thousands(won.value) + unit);
  SetText(root_, kLevelCoinBonus, Whole(profile->GetLevelCoinBonus(), "%"));
  SetText(root_, kLevelScoreBonus, Whole(profile->GetLevelScoreBonus(), "%"));
  SetText(root_, kLevelExpBonus, Whole(profile->GetLevelExpBonus(), "%"));
  ShowHead();
}

// The current role's head beside the name; a head frame the sheet lacks leaves the place
// empty after one line.
void UIInfo::ShowHead() {
  auto* head = FindWidget<vx::ui::ImageView>(root_, kHead);
  const uint16_t id = MySingleton<MyRoleKeep>::GetInstance()->GetRoleID();
  const std::string& frame = MySingleton<MyRoleDataMgr>::GetInstance()->GetData(id)->RoleHeadPath;
  // An empty name is ruled out before the lookup, so the sheet is not asked for it.
  const bool found = !frame.empty() && vx::SpriteFrameCache::Get().GetSpriteFrameByName(frame) != nullptr;
  // Must come before LoadTexture gives the widget the new name: comparing with the picture it had
  // is what keeps the same missing head from being logged at every opening.
  if (!found && head->GetPicture() != frame) {
    MySingleton<MyDebug>::GetInstance()->Warn(
        eResultMissing, "UIInfo::ShowHead role %u has no head picture \"%s\"", id, frame.c_str());
  }
  head->LoadTexture(frame);
  // Also turns the head back on when a role with a picture follows one without.
  head->SetVisible(found);
}

// Reads the bonuses of the profile's role at the time of the call, so it has to run again after
// the role changes. Unlike the level bonuses, these are shown without a percent sign.
void UIInfo::ShowRoleBonus() {
  const MyRoleKeep* profile = MySingleton<MyRoleKeep>::GetInstance();
  SetText(root_, kRoleCoinBonus, Whole(profile->GetRoleCoinBonus()));
  SetText(root_, kRoleScoreBonus, Whole(profile->GetRoleScoreBonus()));
  SetText(root_, kRoleExpBonus, Whole(profile->GetRoleExpBonus()));
}

void UIInfo::UITouchEvent(vx::Ref* sender, vx::ui::TouchEventType type) {
  // A touch reports several phases; acting on the end alone gives one sound and one action per
  // tap.
  if (type != vx::ui::TouchEventType::kEnded) return;
  MySingleton<MyAudioMgr>::GetInstance()->PlayEffect(ContentIds::kSoundClick, false);
  // The cast relies on this listener being attached only to the three buttons of InitUI, which are
  // nodes carrying these tags.
  switch (static_cast<vx::Node*>(sender)->GetTag()) {
    case kTagHome:
      // Goes through Show so that the role check made on closing runs as well.
      Show(false);
      break;
    case kTagRoleChoose:
      SwitchUI(eInfoLayoutRole);
      break;
    case kTagRoleInfo:
      SwitchUI(eInfoLayoutInfo);
      break;
    default:
      break;
  }
}

// The name must belong to a text node below `root`, as the result is used at once. The names
// passed in this file are all listed in LayoutNeeds, and a new one should be added there.
void UIInfo::SetText(vx::Node* root, const char* name, const std::string& text) {
  FindWidget<vx::ui::Text>(root, name)->SetString(text);
}
