// UIGame.
#include "UI/UIGame.h"

#include "Base/LayoutTimeline.h"
#include "Battle/Role.h"
#include "Data/RoleData.h"
#include "Engine/ui/Button.h"
#include "Engine/ui/Layout.h"
#include "Engine/ui/LoadingBar.h"
#include "Engine/ui/Text.h"

namespace {
constexpr const char* kLayout = "UI/Game.csb";
constexpr const char* kPointsLayout = "UI/GamePointsUP.csb";
constexpr const char* kThunderLayout = "UI/GameFalse.csb";
constexpr const char* kPointsAnim = "GamePointsUP";
constexpr float kHeadScale = 0.6f;
constexpr int kPanelZ = 100;
constexpr int kPlacesZ = 101;
constexpr int kThunderZ = 50;
const vx::Vec2 kPointsOffset{-14, -970};

// "Player_" + slot + suffix: the names of a slot's nodes.
std::string SlotName(int slot, const char* suffix = "") {
  return "Player_" + std::to_string(slot) + suffix;
}
}  // namespace

UIGame* UIGame::create(int32_t participants) {
  return vx::CreateNode<UIGame>(participants);
}

bool UIGame::Init() {
  if (!UIBase::Init()) return false;
  InitUI(participants_);
  return true;
}

void UIGame::InitData() {
  timePercent_ = 100;
}

void UIGame::InitUI(int32_t participants) {
  vx::Node* layout = LoadLayout(kLayout);
  AddChild(layout);
  root_ = FindWidget<vx::Node>(layout, "Game_UI");
  padLeft_ = FindWidget<vx::ui::Button>(root_, "GameButton_L");
  padRight_ = FindWidget<vx::ui::Button>(root_, "GameButton_R");
  // The pads are decoration: touches on them must reach the left / right controls.
  padLeft_->SetTouchEnabled(false);
  padRight_->SetTouchEnabled(false);
  subject_ = FindWidget<vx::ui::Text>(root_, "GameSubject");
  question_ = FindWidget<vx::ui::Text>(root_, "GameQuestion");
  keyLeft_ = FindWidget<vx::ui::Text>(root_, "GameKey_L");
  keyRight_ = FindWidget<vx::ui::Text>(root_, "GameKey_R");
  time_ = FindWidget<vx::ui::LoadingBar>(root_, "GameTime");
  for (int i = 1; i <= kSlots; ++i) {
    Slot& slot = slots_[i - 1];
    vx::Node* panel = FindWidget<vx::Node>(root_, SlotName(i).c_str());
    vx::Node* places = FindWidget<vx::Node>(root_, ("Player_Places_" + std::to_string(i)).c_str());
    if (i > participants) {
      panel->SetVisible(false);
      places->SetVisible(false);
      continue;
    }
    slot.panel = panel;
    slot.home = panel->GetPosition();
    slot.score = FindWidget<vx::ui::Text>(panel, SlotName(i, "_Score").c_str());
    vx::Node* points = LoadLayout(kPointsLayout);
    points->SetPosition(kPointsOffset);
    panel->AddChild(points);
    slot.pointsText =
        FindWidget<vx::ui::Text>(FindWidget<vx::Node>(points, "GamePointsUP_UI"), "GamePointsUP_NB");
    slot.points = LayoutTimeline::RunTimeline(kPointsLayout, panel);
    panel->SetLocalZOrder(kPanelZ);
    places->SetLocalZOrder(kPlacesZ);
  }
  vx::Node* thunderLayout = LoadLayout(kThunderLayout);
  root_->AddChild(thunderLayout);
  thunder_ = FindWidget<vx::Node>(root_, "Playscene-Thunder");
  thunder_->SetVisible(false);
  thunder_->SetLocalZOrder(kThunderZ);
  thunderTimeline_ = LayoutTimeline::RunTimeline(kThunderLayout, thunder_);
}

void UIGame::SetTime(float percent) {
  timePercent_ = percent;
  time_->SetPercent(percent);
}

void UIGame::SetSubject(const std::string& text) {
  subject_->SetString(text);
}

void UIGame::SetQuestion(const std::string& text) {
  question_->SetString(text);
}

void UIGame::SetKeys(const std::string& left, const std::string& right) {
  keyLeft_->SetString(left);
  keyRight_->SetString(right);
}

void UIGame::HighLight(HighLightPos rightSide) {
  thunder_->SetVisible(true);
  LayoutTimeline::Play(thunderTimeline_, rightSide == eHighLightRight ? "LeftWrong" : "RightWrong", true);
}

void UIGame::ResetHighLight() {
  thunder_->SetVisible(false);
}

UIGame::Slot* UIGame::SlotOf(const Role* role) {
  if (role == nullptr || role->GetLane() >= kSlots) return nullptr;
  Slot* slot = &slots_[role->GetLane()];
  return slot->panel != nullptr ? slot : nullptr;
}

void UIGame::InitRoleData(Role* role) {
  Slot* slot = SlotOf(role);
  if (slot == nullptr) return;
  const int i = role->GetLane() + 1;
  FindWidget<vx::ui::Text>(slot->panel, SlotName(i, "_Name").c_str())->SetString(role->GetRoleName());
  auto* icon = FindWidget<vx::ui::Layout>(root_, SlotName(i, "_Icon").c_str());
  if (role->GetRoleRow() != nullptr) icon->SetBackgroundImage(role->GetRoleRow()->RoleHeadPath);
  icon->SetScale(kHeadScale);
}

void UIGame::UpdateRoleData(uint8_t rank, Role* role) {
  Slot* slot = SlotOf(role);
  if (slot == nullptr || rank >= kSlots) return;
  slot->score->SetString(std::to_string(role->GetTotalScore()));
  // Ranks beyond the shown slots have no home; the panel then stays where it is.
  if (slots_[rank].panel != nullptr) slot->panel->SetPosition(slots_[rank].home);
}

void UIGame::PlayAddScoreAnim(uint8_t n, Role* role) {
  (void)n;
  Slot* slot = SlotOf(role);
  if (slot == nullptr || role->GetLastGain() <= 0) return;
  slot->pointsText->SetString("+" + std::to_string(role->GetLastGain()));
  LayoutTimeline::Play(slot->points, kPointsAnim, false);
}
