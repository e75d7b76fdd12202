// UIInfo: the role page — the list filled bit by bit, its owned and locked items, choosing a
// role and buying one.
#include <algorithm>

#include "Base/MyDebug.h"
#include "Base/MySingleton.h"
#include "Battle/RoleFigure.h"
#include "Data/ContentIds.h"
#include "Data/MyAchieveDataMgr.h"
#include "Data/MyRoleDataMgr.h"
#include "Engine/assets/FileUtils.h"
#include "Engine/ui/Button.h"
#include "Engine/ui/ImageView.h"
#include "Engine/ui/ListView.h"
#include "Engine/ui/LoadingBar.h"
#include "Engine/ui/Text.h"
#include "Keep/MyRoleKeep.h"
#include "Keep/NoticeRow.h"
#include "Keep/RoleOwnKeep.h"
#include "PreMgr/MyAudioMgr.h"
#include "PreMgr/MyGlobalDataMgr.h"
#include "Service/MyServiceMgr.h"
#include "UI/UIInfo.h"
#include "UI/UIInfoConfirm.h"

namespace {
// Fills the gallery list from the role rows and carries out choosing and buying in it.
// ResetRoleListUI empties the list, makes item 0 at once and starts a timer; DelayLoad then adds
// one item per tick through AddItem and SetListData, and stops the timer at the last allowed
// position. A position counts from 0 and serves as the index in items_ and as the tag of an item
// and its buy button. Touch handlers read it back from the tag; selectedIndex_ and buyIndex_ keep
// it for CheckUpdateRole and OnConfirmBuy.
constexpr const char* kLoadKey = "UIInfo::DelayLoad";
constexpr const char* kStand = "Stand";
constexpr const char* kFrame = "Resources/UI/RoleInfo/selectc-02.png";
constexpr const char* kFrameSelected = "Resources/UI/RoleInfo/selectc-02a.png";
const vx::Vec2 kItemFigure{112, 64};
constexpr float kItemFigureScale = 0.4f;
const vx::Vec2 kCenterFigure{274, 20};

// The badge of a role's first non-zero plus value: score, then coins, then experience.
struct Badge {
  uint16_t value;
  const char* picture;
  const char* lockedPicture;
};
// The first non-zero value wins and the others are not shown: plus values of 0, 15 and 5 give 15
// with the second pair of pictures. A value of 0 makes both fill methods hide the badge.
Badge FirstBadge(const RoleData* role) {
  if (role->RolePlus1 != 0)
    return {role->RolePlus1, "Resources/UI/RoleInfo/selectc-05.png", "Resources/UI/RoleInfo/selectc-05a.png"};
  if (role->RolePlus2 != 0)
    return {role->RolePlus2, "Resources/UI/RoleInfo/selectc-03.png", "Resources/UI/RoleInfo/selectc-03a.png"};
  if (role->RolePlus3 != 0)
    return {role->RolePlus3, "Resources/UI/RoleInfo/selectc-04.png", "Resources/UI/RoleInfo/selectc-04a.png"};
  return {0, "", ""};
}

int32_t TagOf(vx::Ref* sender) {
  return static_cast<vx::Node*>(sender)->GetTag();
}

}  // namespace

// List positions start at 0 and gallery orders at 1, so position 4 asks for order 5.
const RoleData* UIInfo::RoleAt(int32_t position) {
  return MySingleton<MyRoleDataMgr>::GetInstance()->GetOrderData(static_cast<uint16_t>(position + 1));
}

// RoleID 0 counts as not owned and is tested first, so the ownership record is not read for it.
bool UIInfo::IsOwned(const RoleData* role) {
  return role->RoleID != 0 && MySingleton<MyRoleKeep>::GetInstance()->GetRoleOwnKeep()[role->RoleID];
}

vx::ui::Widget* UIInfo::GetItem(int32_t position) const {
  return position >= 0 && static_cast<size_t>(position) < items_.size() ? items_[position].get() : nullptr;
}

void UIInfo::StartLoading() {
  Unschedule(kLoadKey);
  Schedule([this](float dt) { DelayLoad(dt); }, kLoadInterval, kLoadKey);
}

void UIInfo::StopLoading() {
  list_->RefreshView();
  Unschedule(kLoadKey);
}

void UIInfo::AddItem(int32_t position) {
  vx::ui::Widget* item = model_ ? model_->Clone() : nullptr;
  // Without a model nothing is added, yet DelayLoad still counts the position, so the timer comes
  // to an end.
  if (item == nullptr) return;
  item->SetTag(position);
  FindWidget<vx::ui::Button>(item, kBuyButton)->SetTag(position);
  list_->PushBackCustomItem(item);
  // Must come before SetListData, which finds the item through GetItem and would return at once if
  // items_ did not hold it yet.
  items_.emplace_back(item);
  SetListData(position, IsOwned(RoleAt(position)), RoleAt(position));
}

// The count is compared again after the increment so that the tick adding the last item also stops
// the timer. With 25 roles before publication, last is 10: item 0 exists already, nine ticks add
// positions 1 to 9, and the ninth stops.
void UIInfo::DelayLoad(float) {
  const int32_t last = MySingleton<MyGlobalDataMgr>::GetInstance()->published_
                           ? roleCount_
                           : std::min(roleCount_, kUnpublishedRoles);
  if (itemsLoaded_ < last) {
    AddItem(itemsLoaded_);
    ++itemsLoaded_;
  }
  if (itemsLoaded_ >= last) StopLoading();
}

void UIInfo::SetListData(int32_t position, bool owned, const RoleData* role) {
  vx::ui::Widget* item = GetItem(position);
  if (item == nullptr || role == nullptr) return;
  vx::Node* place = FindWidget<vx::Node>(item, kItemPlace);
  place->RemoveAllChildren();  // a clone brings the first item's figure along
  PlaceFigure(place, role, kItemFigure.x, kItemFigure.y, kItemFigureScale);
  if (owned) {
    FillOwned(item, position, role);
  } else {
    FillLocked(item, role);
  }
}

// Also runs on an item that was locked until its role was bought, so it sets frame, lock and badge
// outright instead of relying on their earlier state. An item loaded after its role was selected
// gets the selected frame here.
void UIInfo::FillOwned(vx::Node* item, int32_t position, const RoleData* role) {
  auto* frame = FindWidget<vx::ui::ImageView>(item, kItemFrame);
  frame->LoadTexture(position == selectedIndex_ ? kFrameSelected : kFrame);
  frame->SetVisible(true);
  FindWidget<vx::Node>(item, kItemLock)->SetVisible(false);
  const Badge badge = FirstBadge(role);
  auto* plus = FindWidget<vx::ui::ImageView>(item, kBadge);
  auto* number = FindWidget<vx::ui::Text>(item, kBadgeText);
  plus->SetVisible(badge.value != 0);
  number->SetVisible(badge.value != 0);
  if (badge.value == 0) return;
  plus->LoadTexture(badge.picture);
  number->SetString(std::to_string(badge.value) + "%");
}

void UIInfo::FillLocked(vx::Node* item, const RoleData* role) {
  FindWidget<vx::Node>(item, kItemLock)->SetVisible(true);
  FindWidget<vx::Node>(item, kBadge)->SetVisible(false);
  FindWidget<vx::Node>(item, kBadgeText)->SetVisible(false);
  const Badge badge = FirstBadge(role);
  auto* plus = FindWidget<vx::ui::ImageView>(item, kLockedBadge);
  auto* number = FindWidget<vx::ui::Text>(item, kLockedBadgeText);
  plus->SetVisible(badge.value != 0);
  number->SetVisible(badge.value != 0);
  if (badge.value != 0) {
    plus->LoadTexture(badge.lockedPicture);
    number->SetString(std::to_string(badge.value) + "%");
  }
  FillLockHint(item, role);
}

// How a locked role is earned: its achievement with the progress made, else its note.
void UIInfo::FillLockHint(vx::Node* item, const RoleData* role) {
  // The row is fetched even for AchievementID 0, but step is read only once the id is known not to
  // be 0. An achievement that grants another role is reported, and the item falls back to the
  // role's note.
  const AchieveData* step = MySingleton<MyAchieveDataMgr>::GetInstance()->GetData(role->AchievementID);
  const bool byAchievement = role->AchievementID != 0 && step->RoleID == role->RoleID;
  if (role->AchievementID != 0 && !byAchievement) {
    MySingleton<MyDebug>::GetInstance()->Warn(
        eResultMissing, "UIInfo::SetListData role %u names achievement %u, which grants role %u",
        role->RoleID, role->AchievementID, step->RoleID);
  }
  auto* point = FindWidget<vx::ui::Text>(item, kLockHint);
  const char* progress[] = {kLockBar, kLockBarBox, kLockLeftBox, kLockLeft};
  for (const char* name : progress) FindWidget<vx::Node>(item, name)->SetVisible(byAchievement);
  if (byAchievement) {
    const int64_t state = MySingleton<MyRoleKeep>::GetInstance()->GetAchieveState(
        static_cast<AcheiveType>(step->Achievement_Kind));
    const int64_t target = step->AchievementType;
    point->SetString(step->Achievement_Unlock);
    point->SetVisible(true);
    // A count already reached (the grant still to come) shows 0 left and a full bar.
    const int64_t left = target > state ? target - state : 0;
    SetText(item, kLockLeft, std::to_string(left));
    // With a target of 50 and a state of 20, 30 are left and the bar stands at 40 percent. A
    // target of 0 counts as reached, which also avoids dividing by zero.
    const double percent =
        target > 0 ? static_cast<double>(state) / static_cast<double>(target) * 100.0 : 100.0;
    FindWidget<vx::ui::LoadingBar>(item, kLockBar)->SetPercent(static_cast<float>(percent));
    return;
  }
  point->SetString(role->RolePS);
  point->SetVisible(!role->RolePS.empty());
}

// A role's standing figure with its "Stand" loop; a role whose layout is missing keeps the
// place empty and is reported once.
void UIInfo::PlaceFigure(vx::Node* place, const RoleData* role, float x, float y, float scale) {
  const std::string& file = role->RoleStandPath;
  if (file.empty() || !vx::FileUtils::Get().IsFile(file)) {
    // The insert succeeds just for a path not seen before, so roles sharing a missing path, or a
    // rebuilt list, cause no further warning.
    if (missingFigures_.insert(file).second) {
      MySingleton<MyDebug>::GetInstance()->Warn(
          eResultMissing, "UIInfo role %u has no standing figure \"%s\"", role->RoleID, file.c_str());
    }
    return;
  }
  RoleFigure* figure = RoleFigure::Create(file);
  if (figure == nullptr) return;
  figure->SetPosition(vx::Vec2(x, y));
  figure->SetScale(scale);
  figure->Play(kStand, true);
  place->AddChild(figure);
}

void UIInfo::UITouchEventSelectRole(vx::Ref* sender, vx::ui::TouchEventType type) {
  if (type != vx::ui::TouchEventType::kEnded) return;
  const int32_t position = TagOf(sender);
  if (!IsOwned(RoleAt(position))) return;
  SelectRole(position);
  MySingleton<MyAudioMgr>::GetInstance()->PlayEffect(ContentIds::kSoundClick, false);
}

void UIInfo::SelectRole(int32_t position) {
  if (position == selectedIndex_) return;
  UpdateSelectRoleFrame(position);
  UpdateCenterRole(position);
  // Set last, because UpdateSelectRoleFrame still needs the old index to give the previous item
  // its plain frame back.
  selectedIndex_ = position;
}

// Either item may not be loaded yet and is then skipped; FillOwned picks its frame later by
// comparing the position with selectedIndex_.
void UIInfo::UpdateSelectRoleFrame(int32_t position) {
  if (vx::ui::Widget* previous = GetItem(selectedIndex_))
    FindWidget<vx::ui::ImageView>(previous, kItemFrame)->LoadTexture(kFrame);
  if (vx::ui::Widget* item = GetItem(position))
    FindWidget<vx::ui::ImageView>(item, kItemFrame)->LoadTexture(kFrameSelected);
}

void UIInfo::UpdateCenterRole(int32_t position) {
  centerRole_->RemoveAllChildren();
  PlaceFigure(centerRole_, RoleAt(position), kCenterFigure.x, kCenterFigure.y, 1.0f);
}

// Calls the service only for a real role that differs from the current one, so an unchanged choice
// costs no call.
void UIInfo::CheckUpdateRole() {
  const RoleData* role = RoleAt(selectedIndex_);
  if (role->RoleID == 0 || role->RoleID == MySingleton<MyRoleKeep>::GetInstance()->GetRoleID()) return;
  MySingleton<MyServiceMgr>::GetInstance()->SetRoleID(role->RoleID);
}

void UIInfo::UITouchEventBuyRole(vx::Ref* sender, vx::ui::TouchEventType type) {
  if (type != vx::ui::TouchEventType::kEnded) return;
  buyIndex_ = TagOf(sender);
  // The yes action holds a counted reference, which keeps the panel alive as long as the box may
  // still call it. The position is not captured: OnConfirmBuy reads buyIndex_ when yes is pressed.
  vx::RefPtr<UIInfo> self(this);
  UIInfoConfirm::Ask(
      ContentIds::kNoticeBuyRole, NoticeRow::Title(ContentIds::kNoticeBuyRole, "d", kRolePrice),
      NoticeRow::Text(ContentIds::kNoticeBuyRole, ""), [self](void*) { self->OnConfirmBuy(); });
}

void UIInfo::OnConfirmBuy() {
  MyRoleKeep* profile = MySingleton<MyRoleKeep>::GetInstance();
  if (profile->GetDiamond() < kRolePrice) {
    NoticeRow::Push(ContentIds::kNoticeNoDiamonds);
    return;
  }
  const RoleData* role = RoleAt(buyIndex_);
  if (role->RoleID == 0) return;
  // Diamonds are taken only for a role the purchase really granted: a role owned already (a
  // second confirmation of the same box) or a refused grant costs nothing.
  if (!IsOwned(role)) {
    MyServiceMgr* service = MySingleton<MyServiceMgr>::GetInstance();
    service->SetOwnRole(role->RoleID);
    if (!IsOwned(role)) return;
    service->UpdateMoney(0, -kRolePrice);
  }
  SetOwnRole(buyIndex_, role);
}

// The standing figure is the same for both states and stays in place; the bonuses are shown anew
// because they count owned roles.
void UIInfo::SetOwnRole(int32_t position, const RoleData* role) {
  if (vx::ui::Widget* item = GetItem(position)) FillOwned(item, position, role);
  ShowRoleBonus();
}

void UIInfo::ResetRoleListUI() {
  // A load under way is stopped here because StartLoading, which also clears the key, is not
  // reached when there are no roles.
  Unschedule(kLoadKey);
  items_.clear();
  list_->RemoveAllItems();
  items_.reserve(static_cast<size_t>(roleCount_));
  itemsLoaded_ = 0;
  if (model_) {
    vx::ui::Widget* first = model_->Clone();
    first->SetTag(0);
    FindWidget<vx::ui::Button>(first, kBuyButton)->SetTag(0);
    list_->PushBackCustomItem(first);
    items_.emplace_back(first);
    if (roleCount_ > 0) SetListData(0, IsOwned(RoleAt(0)), RoleAt(0));
  }
  if (roleCount_ > 0) {
    // Item 0 is already done, so the first tick goes on with position 1.
    itemsLoaded_ = 1;
    StartLoading();
  }
  const uint16_t current = MySingleton<MyRoleKeep>::GetInstance()->GetRoleID();
  // RoleOrder counts from 1, so order 5 selects position 4, even if the timer has yet to make that
  // item.
  SelectRole(MySingleton<MyRoleDataMgr>::GetInstance()->GetData(current)->RoleOrder - 1);
}
