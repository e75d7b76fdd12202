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
// These names must match the layout files exactly, as the nodes and animations are looked up by
// them.
constexpr const char* kLayout = "UI/Game.csb";
constexpr const char* kPointsLayout = "UI/GamePointsUP.csb";
constexpr const char* kThunderLayout = "UI/GameFalse.csb";
constexpr const char* kRoot = "Game_UI";
constexpr const char* kPadLeft = "GameButton_L";
constexpr const char* kPadRight = "GameButton_R";
constexpr const char* kSubject = "GameSubject";
constexpr const char* kQuestion = "GameQuestion";
constexpr const char* kTime = "GameTime";
constexpr const char* kKeyLeft = "GameKey_L";
constexpr const char* kKeyRight = "GameKey_R";
// Per slot, by lane.
constexpr const char* kSlotPanels[UIGame::kSlots] = {"Player_1", "Player_2", "Player_3", "Player_4"};
// Every per-slot array is indexed by the same lane number, so entry 2 of each belongs to the same
// participant.
constexpr const char* kSlotScores[UIGame::kSlots] = {"Player_1_Score", "Player_2_Score", "Player_3_Score",
                                                     "Player_4_Score"};
constexpr const char* kSlotNames[UIGame::kSlots] = {"Player_1_Name", "Player_2_Name", "Player_3_Name",
                                                    "Player_4_Name"};
constexpr const char* kSlotIcons[UIGame::kSlots] = {"Player_1_Icon", "Player_2_Icon", "Player_3_Icon",
                                                    "Player_4_Icon"};
constexpr const char* kSlotPlaces[UIGame::kSlots] = {"Player_Places_1", "Player_Places_2", "Player_Places_3",
                                                     "Player_Places_4"};
constexpr const char* kPointsRoot = "GamePointsUP_UI";
constexpr const char* kPointsText = "GamePointsUP_NB";
constexpr const char* kPointsAnim = "GamePointsUP";
constexpr const char* kThunder = "Playscene-Thunder";
constexpr const char* kLeftWrong = "LeftWrong";
constexpr const char* kRightWrong = "RightWrong";

// Joins the single names and the per-slot arrays at compile time. A node that InitUI or
// InitRoleData starts to look up belongs in here too, or LayoutNeeds no longer tells the truth.
constexpr auto kNodes =
    ContentNeeds::Names({kRoot, kPadLeft, kPadRight, kSubject, kQuestion, kTime, kKeyLeft, kKeyRight},
                        kSlotPanels, kSlotScores, kSlotNames, kSlotIcons, kSlotPlaces);
constexpr const char* kPointsNodes[] = {kPointsRoot, kPointsText};
constexpr const char* kPointsAnimations[] = {kPointsAnim};
constexpr const char* kThunderNodes[] = {kThunder};
constexpr const char* kThunderAnimations[] = {kLeftWrong, kRightWrong};
// The main layout has an empty animation list because none is played from it; the other two name
// the animations that PlayAddScoreAnim and HighLight start.
constexpr ContentNeeds::Layout kNeeds[] = {
    {kLayout, kNodes, {}},
    {kPointsLayout, kPointsNodes, kPointsAnimations},
    {kThunderLayout, kThunderNodes, kThunderAnimations},
};

constexpr float kHeadScale = 0.6f;
// Local orders count among nodes with the same parent: the place markers lie over the panels, and
// the lightning has a lower order than both.
constexpr int kPanelZ = 100;
constexpr int kPlacesZ = 101;
constexpr int kThunderZ = 50;
// Relative to the panel that the points animation is attached to, not to the screen.
const vx::Vec2 kPointsOffset{-14, -970};
}  // namespace

UIGame* UIGame::create(int32_t participants) {
  return vx::CreateNode<UIGame>(participants);
}

std::span<const ContentNeeds::Layout> UIGame::LayoutNeeds() {
  return kNeeds;
}

// The participant count comes from the constructor, so it is already known here. The base class
// has to succeed first, before any layout is loaded.
bool UIGame::Init() {
  if (!UIBase::Init()) return false;
  InitUI(participants_);
  return true;
}

void UIGame::InitData() {
  // Resets the stored figure only; the bar itself moves through SetTime.
  timePercent_ = 100;
}

// Fills the slots of the lanes in use and hides the others. An unused slot keeps its null panel,
// and that is how SlotOf and UpdateRoleData recognise it later.
void UIGame::InitUI(int32_t participants) {
  vx::Node* layout = LoadLayout(kLayout);
  AddChild(layout);
  root_ = FindWidget<vx::Node>(layout, kRoot);
  padLeft_ = FindWidget<vx::ui::Button>(root_, kPadLeft);
  padRight_ = FindWidget<vx::ui::Button>(root_, kPadRight);
  // The pads are decoration: touches on them must reach the left / right controls.
  padLeft_->SetTouchEnabled(false);
  padRight_->SetTouchEnabled(false);
  subject_ = FindWidget<vx::ui::Text>(root_, kSubject);
  question_ = FindWidget<vx::ui::Text>(root_, kQuestion);
  keyLeft_ = FindWidget<vx::ui::Text>(root_, kKeyLeft);
  keyRight_ = FindWidget<vx::ui::Text>(root_, kKeyRight);
  time_ = FindWidget<vx::ui::LoadingBar>(root_, kTime);
  for (int i = 0; i < kSlots; ++i) {
    Slot& slot = slots_[i];
    vx::Node* panel = FindWidget<vx::Node>(root_, kSlotPanels[i]);
    vx::Node* places = FindWidget<vx::Node>(root_, kSlotPlaces[i]);
    // With two participants, lanes 0 and 1 are set up, while the panels and place markers of lanes
    // 2 and 3 are hidden and get no points animation.
    if (i >= participants) {
      panel->SetVisible(false);
      places->SetVisible(false);
      continue;
    }
    slot.panel = panel;
    // Must be recorded now, while each panel is still where the layout put it. UpdateRoleData
    // moves panels about, so a position read later could be that of another rank.
    slot.home = panel->GetPosition();
    slot.score = FindWidget<vx::ui::Text>(panel, kSlotScores[i]);
    // Loaded once per slot, so each participant has its own text and timeline and several gains
    // can show at the same time.
    vx::Node* points = LoadLayout(kPointsLayout);
    points->SetPosition(kPointsOffset);
    // As a child of the panel, the animation follows it when the rank changes.
    panel->AddChild(points);
    slot.pointsText = FindWidget<vx::ui::Text>(FindWidget<vx::Node>(points, kPointsRoot), kPointsText);
    slot.points = LayoutTimeline::RunTimeline(kPointsLayout, panel);
    panel->SetLocalZOrder(kPanelZ);
    places->SetLocalZOrder(kPlacesZ);
  }
  vx::Node* thunderLayout = LoadLayout(kThunderLayout);
  // Attached before the lookup below, which searches from the root and would not find the node
  // otherwise.
  root_->AddChild(thunderLayout);
  thunder_ = FindWidget<vx::Node>(root_, kThunder);
  // Stays hidden until HighLight shows it at the reveal.
  thunder_->SetVisible(false);
  thunder_->SetLocalZOrder(kThunderZ);
  thunderTimeline_ = LayoutTimeline::RunTimeline(kThunderLayout, thunder_);
}

// Keeps the value for GetTimePercent as well as moving the bar. It is passed on as given, without
// being held to 0 to 100.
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
  // The argument names the side of the right answer, while the animations are named after the
  // wrong one, so eHighLightRight plays the strike on the left. Any other value strikes the right.
  LayoutTimeline::Play(thunderTimeline_, rightSide == eHighLightRight ? kLeftWrong : kRightWrong, true);
}

void UIGame::ResetHighLight() {
  // Only hides the node; the next HighLight shows it again and starts the animation it needs.
  thunder_->SetVisible(false);
}

// The one gate for all role calls: null for no role, for a lane from 4 up, and for a lane without
// a participant. With two participants, lane 2 passes the range check but has no panel.
UIGame::Slot* UIGame::SlotOf(const Role* role) {
  if (role == nullptr || role->GetLane() >= kSlots) return nullptr;
  Slot* slot = &slots_[role->GetLane()];
  return slot->panel != nullptr ? slot : nullptr;
}

void UIGame::InitRoleData(Role* role) {
  Slot* slot = SlotOf(role);
  if (slot == nullptr) return;
  const int lane = role->GetLane();
  // The name is searched below the panel, the icon below the root.
  FindWidget<vx::ui::Text>(slot->panel, kSlotNames[lane])->SetString(role->GetRoleName());
  auto* icon = FindWidget<vx::ui::Layout>(root_, kSlotIcons[lane]);
  // A role without a table row keeps the picture of the layout; the scale is applied either way.
  if (role->GetRoleRow() != nullptr) icon->SetBackgroundImage(role->GetRoleRow()->RoleHeadPath);
  icon->SetScale(kHeadScale);
}

void UIGame::UpdateRoleData(uint8_t rank, Role* role) {
  Slot* slot = SlotOf(role);
  // A rank that is out of range leaves the score text unchanged too, not just the position.
  if (slot == nullptr || rank >= kSlots) return;
  // The slot follows the lane and the position follows the rank, counted from 0: the participant
  // of lane 2 at rank 0 keeps its own panel, which moves to the home of panel 0.
  slot->score->SetString(std::to_string(role->GetTotalScore()));
  // Ranks beyond the shown slots have no home; the panel then stays where it is.
  if (slots_[rank].panel != nullptr) slot->panel->SetPosition(slots_[rank].home);
}

void UIGame::PlayAddScoreAnim(uint8_t n, Role* role) {
  (void)n;
  Slot* slot = SlotOf(role);
  // A gain of zero or less shows nothing, so a "+0" or "+-5" cannot appear.
  if (slot == nullptr || role->GetLastGain() <= 0) return;
  // Set before the animation starts, so it shows this gain and not the previous one. A gain of 15
  // reads "+15".
  slot->pointsText->SetString("+" + std::to_string(role->GetLastGain()));
  LayoutTimeline::Play(slot->points, kPointsAnim, false);
}
