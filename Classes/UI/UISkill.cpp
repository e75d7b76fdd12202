// UISkill.
#include "UI/UISkill.h"

#include "Base/MyFormat.h"
#include "Base/MySingleton.h"
#include "Data/ContentIds.h"
#include "Data/MyMsgDataMgr.h"
#include "Data/SkillData.h"
#include "Engine/ui/Button.h"
#include "Engine/ui/ImageView.h"
#include "Engine/ui/ListView.h"
#include "Engine/ui/Text.h"
#include "Keep/MyRoleKeep.h"
#include "Keep/NoticeRow.h"
#include "PreMgr/MyAudioMgr.h"
#include "Service/MyServiceMgr.h"
#include "UI/UIInfoConfirm.h"

namespace {
// Builds six skill rows by cloning the one row the layout holds, fills them from the player's
// skill rows, and passes a confirmed purchase on to the service layer. A row is known by its index
// throughout: items_ holds the boxes in that order, the buy button carries the index as its tag,
// and KindOf turns it into the skill kind. InitUI has to run before a refresh can draw anything. A
// purchase goes from the touch handler through a confirmation dialog to OnConfirmBuy, which does
// not redraw; the rows change when eUIRunRefreshSkill arrives.
constexpr const char* kLayout = "UI/Skill.csb";
constexpr const char* kRoot = "Skill_UI";
constexpr const char* kHome = "Skill_Home";
constexpr const char* kList = "ListView_1";
constexpr const char* kItem = "SkillBox";
constexpr const char* kBuyButton = "SkillBox_BM";
constexpr const char* kIconNode = "SkillBox_Icon";
constexpr const char* kLevelsBought = "SkillBox_SkillLvNB";
constexpr const char* kLevelsCaption = "SkillBox_SkillLv";
constexpr const char* kTitle = "SkillBox_SkillName";
constexpr const char* kDescription = "SkillBox_Contents";
constexpr const char* kCoinPrice = "SkillBox_GMoney";
constexpr const char* kDiamondPrice = "SkillBox_MMoney";
constexpr const char* kLock = "Skill_Lock";
constexpr const char* kLockLevel = "Skill_LockLv";
constexpr const char* kNodes[] = {kRoot,      kHome,         kList,          kItem,     kBuyButton,
                                  kIconNode,  kLevelsBought, kLevelsCaption, kTitle,    kDescription,
                                  kCoinPrice, kDiamondPrice, kLock,          kLockLevel};
constexpr ContentNeeds::Layout kNeeds[] = {{kLayout, kNodes, {}}};

// Indexed by row, not by skill kind or picture number: row 0 (kind 1) shows Skill-06.png.
constexpr const char* kIcons[UISkill::kItems] = {
    "Resources/UI/Skill/Skill-06.png", "Resources/UI/Skill/Skill-02.png", "Resources/UI/Skill/Skill-05.png",
    "Resources/UI/Skill/Skill-07.png", "Resources/UI/Skill/Skill-04.png", "Resources/UI/Skill/Skill-03.png"};
const vx::Color4B kBlack{0, 0, 0, 255};
const vx::Color4B kGrey{110, 110, 110, 255};
const vx::Color4B kPrice{255, 228, 1, 255};
const vx::Color4B kLockColour{254, 140, 6, 255};

// Rows count from 0 and kinds from 1, so row 0 is kind 1 and row 5 is kind 6. There is no range
// check here; callers pass indices below kItems.
SkillType KindOf(int32_t item) {
  return static_cast<SkillType>(item + 1);
}

const SkillData* RowOf(int32_t item) {
  return MySingleton<MyRoleKeep>::GetInstance()->GetSkillData(KindOf(item));
}

}  // namespace

UISkill* UISkill::create() {
  return vx::CreateNode<UISkill>();
}

std::span<const ContentNeeds::Layout> UISkill::LayoutNeeds() {
  return kNeeds;
}

// With a count of 0, SetListData returns early for every row until InitUI has set the real count.
void UISkill::InitData() {
  itemCount_ = 0;
}

void UISkill::InitUI() {
  vx::Node* layout = LoadLayout(kLayout);
  AddChild(layout);
  root_ = FindWidget<vx::Node>(layout, kRoot);
  FindWidget<vx::ui::Button>(root_, kHome)
      ->AddTouchEventListener([this](vx::Ref* s, vx::ui::TouchEventType t) { UITouchEvent(s, t); });
  list_ = FindWidget<vx::ui::ListView>(root_, kList);

  // The count and the items_ entry must both be in place before SetListData(0), which checks the
  // one and looks the box up in the other.
  itemCount_ = kItems;
  vx::ui::Widget* first = FindWidget<vx::ui::Widget>(root_, kItem);
  auto* buy = FindWidget<vx::ui::Button>(first, kBuyButton);
  // The handler goes on the template's button before the first Clone, because the loop below gives
  // the copies no listener of their own.
  buy->AddTouchEventListener([this](vx::Ref* s, vx::ui::TouchEventType t) { UITouchEventSkill(s, t); });
  buy->SetTag(0);
  items_.push_back(first);
  SetListData(0, RowOf(0));
  for (int32_t i = 1; i < kItems; ++i) {
    vx::ui::Widget* item = first->Clone();
    list_->PushBackCustomItem(item);
    items_.push_back(item);
    SetListData(i, RowOf(i));
    // A copy needs its own tag, since UITouchEventSkill tells the rows apart by nothing else.
    FindWidget<vx::ui::Button>(item, kBuyButton)->SetTag(i);
    auto* lock = FindWidget<vx::ui::Text>(item, kLockLevel);
    lock->EnableOutline(kBlack, 1);
    lock->EnableShadow(kBlack, vx::Vec2(0, -4));
    lock->SetTextColor(kLockColour);
  }
}

bool UISkill::RunUI(UIRunType type, void* arg1, void* arg2) {
  switch (type) {
    case eUIRunShow:
      return UIBase::RunUI(type, arg1, arg2);
    case eUIRunRefreshSkill:
      RefreshUI();
      return true;
    default:
      return UnknownCommand(type);
  }
}

vx::ui::Widget* UISkill::GetItem(int32_t item) const {
  return item >= 0 && static_cast<size_t>(item) < items_.size() ? items_[item] : nullptr;
}

// Looks the rows up again instead of keeping pointers from the last draw, so new levels, prices
// and locks all show.
void UISkill::RefreshUI() {
  for (int32_t i = 0; i < kItems; ++i) SetListData(i, RowOf(i));
}

void UISkill::SetListData(int32_t item, const SkillData* skill) {
  vx::ui::Widget* box = GetItem(item);
  // A missing skill row leaves the box as it was; it is not blanked.
  if (item >= itemCount_ || box == nullptr || skill == nullptr) return;
  FindWidget<vx::ui::ImageView>(box, kIconNode)->LoadTexture(kIcons[item]);
  // Level 1 is where every skill starts, so it reads as 0 levels bought.
  SetText(box, kLevelsBought, std::to_string(skill->Skill_Lv - 1), kBlack);
  FindWidget<vx::ui::Text>(box, kLevelsCaption)->SetTextColor(kBlack);
  SetText(box, kTitle, skill->Skill_Title, kBlack);
  SetText(box, kDescription, skill->Skill_Exp, kGrey);
  // A coin price of -1 marks a skill with no next level. Both prices then go blank, while the
  // button stays enabled if the skill is unlocked; the touch handler makes the same test and
  // refuses.
  const bool last = skill->Skill_GCoin == -1;
  SetText(box, kCoinPrice, last ? "" : std::to_string(skill->Skill_GCoin), kPrice);
  SetText(box, kDiamondPrice, last ? "" : std::to_string(skill->Skill_MCoin), kPrice);

  // The opening level itself is enough: with Skill_OpenLv 5 the row is locked at level 4 and open
  // at level 5.
  const bool locked = MySingleton<MyRoleKeep>::GetInstance()->GetLevel() < skill->Skill_OpenLv;
  FindWidget<vx::Node>(box, kLock)->SetVisible(locked);
  auto* buy = FindWidget<vx::ui::Button>(box, kBuyButton);
  buy->SetBright(!locked);
  buy->SetEnabled(!locked);
  if (locked) {
    const std::string& format =
        MySingleton<MyMsgDataMgr>::GetInstance()->GetContent(ContentIds::kMsgLockLevel);
    FindWidget<vx::ui::Text>(box, kLockLevel)
        ->SetString(MyFormat::Template(format, "d", static_cast<int>(skill->Skill_OpenLv)));
  }
}

void UISkill::SetText(vx::Node* item, const char* name, const std::string& text, vx::Color4B colour) {
  auto* label = FindWidget<vx::ui::Text>(item, name);
  label->SetString(text);
  label->SetTextColor(colour);
}

void UISkill::UITouchEventSkill(vx::Ref* sender, vx::ui::TouchEventType type) {
  if (type != vx::ui::TouchEventType::kEnded) return;
  MySingleton<MyAudioMgr>::GetInstance()->PlayEffect(ContentIds::kSoundClick, false);
  const int32_t item = static_cast<vx::Node*>(sender)->GetTag();
  if (item < 0 || item >= kItems) return;
  const SkillType kind = KindOf(item);
  const SkillData* skill = RowOf(item);
  // Stops before the dialog when there is no row, its key is 0 or no further level is for sale.
  // The click has already sounded by then.
  if (skill == nullptr || skill->Key() == 0 || skill->Skill_GCoin == -1) return;
  // The dialog answers later, so the callback holds a reference that keeps the panel alive until
  // then. It captures the kind and not the row pointer, so nothing depends on that row still being
  // there.
  vx::RefPtr<UISkill> self(this);
  UIInfoConfirm::Ask(ContentIds::kNoticeBuySkill, NoticeRow::Title(ContentIds::kNoticeBuySkill, ""),
                     NoticeRow::Text(ContentIds::kNoticeBuySkill, "s", skill->Skill_Title.c_str()),
                     [self, kind](void*) { self->OnConfirmBuy(kind); });
}

void UISkill::OnConfirmBuy(SkillType kind) {
  MySingleton<MyServiceMgr>::GetInstance()->AddSkillLV(kind);
}

void UISkill::UITouchEvent(vx::Ref*, vx::ui::TouchEventType type) {
  if (type != vx::ui::TouchEventType::kEnded) return;
  SetVisible(false);
  // Effects are cleared before the click is played; the other way round the click would be removed
  // as well.
  MySingleton<MyAudioMgr>::GetInstance()->RemoveAllEffect();
  MySingleton<MyAudioMgr>::GetInstance()->PlayEffect(ContentIds::kSoundClick, false);
}
