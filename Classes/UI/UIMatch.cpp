// UIMatch.
#include "UI/UIMatch.h"

#include <algorithm>
#include <cstdio>

#include "Base/LayoutTimeline.h"
#include "Base/MySingleton.h"
#include "Battle/MatchRules.h"
#include "Data/MyRoleDataMgr.h"
#include "Engine/scene/Director.h"
#include "Engine/ui/Layout.h"
#include "Engine/ui/Text.h"
#include "Keep/MyRoleKeep.h"
#include "PreMgr/MyAudioMgr.h"
#include "PreMgr/MyGameStateMgr.h"
#include "PreMgr/MySceneMgr.h"
#include "Service/MyServiceMgr.h"

namespace {
// Runs the matchmaking screen as a sequence of phases driven by Update. The participant count
// arrives through RunUI and has to be set before Show, because Show calls RefreshUI, which builds
// one opponent card per further participant, each with a random countdown. Update then reveals the
// cards as their countdowns run out, waits for the exit delay and plays the end animation, whose
// callback hides the screen and moves the battle scene on to its intro. The flags shown_,
// allRevealed_ and exitStarted_ keep these phases in order.
constexpr const char* kLayout = "UI/Match.csb";
constexpr const char* kRoot = "Match_UI";
constexpr const char* kPlayers = "MatchPlayers";
constexpr const char* kStart = "Start";
constexpr const char* kEnd = "End";
// Opponent card k (1..3) comes from a layout of its own, under a root of its own.
constexpr const char* kOpponentFiles[UIMatch::kOpponents] = {"UI/MatchPlay1.csb", "UI/MatchPlay2.csb",
                                                             "UI/MatchPlay3.csb"};
constexpr const char* kOpponentRoots[UIMatch::kOpponents] = {"MatchPlay1_UI", "MatchPlay2_UI",
                                                             "MatchPlay3_UI"};
// A player's card and its name, level and role picture; card 0 is the player's own.
struct CardNodes {
  const char* card;
  const char* name;
  const char* level;
  const char* role;
};
constexpr CardNodes kCards[UIMatch::kOpponents + 1] = {
    {"MatchSelf", "MatchSelf_Name", "MatchSelf_Lv", "MatchSelf_Role"},
    {"MatchPlay1", "MatchPlay1_Name", "MatchPlay1_Lv", "MatchPlay1_Role"},
    {"MatchPlay2", "MatchPlay2_Name", "MatchPlay2_Lv", "MatchPlay2_Role"},
    {"MatchPlay3", "MatchPlay3_Name", "MatchPlay3_Lv", "MatchPlay3_Role"},
};

constexpr const char* kNodes[] = {kRoot,          kCards[0].card,  kPlayers,
                                  kCards[0].name, kCards[0].level, kCards[0].role};
constexpr const char* kAnimations[] = {kStart, kEnd};
// Here k counts from 1: the root table holds opponents only and is read at k - 1, while kCards
// starts with the player's own card and is read at k. OpponentNodes(2) gives "MatchPlay2_UI"
// followed by the "MatchPlay2" names.
constexpr std::array<const char*, 5> OpponentNodes(int k) {
  return {kOpponentRoots[k - 1], kCards[k].card, kCards[k].name, kCards[k].level, kCards[k].role};
}
constexpr std::array<const char*, 5> kOpponentNodes[UIMatch::kOpponents] = {
    OpponentNodes(1), OpponentNodes(2), OpponentNodes(3)};
constexpr ContentNeeds::Layout kNeeds[] = {
    {kLayout, kNodes, kAnimations},
    {kOpponentFiles[0], kOpponentNodes[0], {}},
    {kOpponentFiles[1], kOpponentNodes[1], {}},
    {kOpponentFiles[2], kOpponentNodes[2], {}},
};

constexpr float kRevealMin = 3.0f;
constexpr float kRevealSpan = 3.0f;
constexpr float kOpponentRoleScale = 0.65f;
}  // namespace

UIMatch* UIMatch::create() {
  return vx::CreateNode<UIMatch>();
}

std::span<const ContentNeeds::Layout> UIMatch::LayoutNeeds() {
  return kNeeds;
}

// Updates are scheduled from here on, but Update returns at once until Show has set shown_, so no
// countdown runs while the screen is still hidden.
void UIMatch::InitData() {
  exitTimer_ = kExitDelay;
  exitStarted_ = false;
  allRevealed_ = false;
  shown_ = false;
  enemyReady_ = true;
  ScheduleUpdate();
}

void UIMatch::InitUI() {
  layout_ = LoadLayout(kLayout);
  AddChild(layout_);
  timeline_ = LayoutTimeline::RunTimeline(kLayout, layout_);
  // Held at rest here; Show starts the opening animation.
  LayoutTimeline::Pause(timeline_);
  root_ = FindWidget<vx::Node>(layout_, kRoot);
  self_ = FindWidget<vx::Node>(root_, kCards[0].card);
  players_ = FindWidget<vx::Node>(layout_, kPlayers);
}

bool UIMatch::RunUI(UIRunType type, void* arg1, void* arg2) {
  switch (type) {
    case eUIRunShow:
      return UIBase::RunUI(type, arg1, arg2);
    case eUIRunSetPlayerNumber:
      if (arg1 != nullptr) participants_ = *static_cast<int32_t*>(arg1);
      return true;
    case eUIRunSetStage:
      if (arg1 != nullptr) stage_ = *static_cast<int32_t*>(arg1);
      return true;
    case eUIRunEnemyReady:
      enemyReady_ = true;
      return true;
    default:
      return UnknownCommand(type);
  }
}

void UIMatch::Show(bool show) {
  if (!show) {
    SetVisible(false);
    MySingleton<MyAudioMgr>::GetInstance()->RemoveBG();
    return;
  }
  RefreshUI();
  shown_ = true;
  SetVisible(true);
  LayoutTimeline::PlayOnce(timeline_, kStart);
  MyRoleKeep* profile = MySingleton<MyRoleKeep>::GetInstance();
  SetPlayerData(0, profile->GetName(), profile->GetLevel(), profile->GetRoleID());
}

void UIMatch::RefreshUI() {
  // One participant is the player, and there are only three opponent layouts: 4 participants give
  // 3 cards, 1 gives none, and 6 would still give 3.
  const int opponents = std::clamp(participants_ - 1, 0, kOpponents);
  for (int k = 1; k <= opponents; ++k) {
    Card& card = cards_[k - 1];
    if (card.layout != nullptr) continue;  // built already
    const char* file = kOpponentFiles[k - 1];
    vx::Node* loaded = LoadLayout(file);
    players_->AddChild(loaded);
    card.layout = FindWidget<vx::Node>(loaded, kOpponentRoots[k - 1]);
    card.card = FindWidget<vx::Node>(card.layout, kCards[k].card);
    // The card stays hidden during the search; Reveal shows it after SetPlayerData has filled in
    // its texts and picture.
    card.card->SetVisible(false);
    card.timeline = LayoutTimeline::RunTimeline(file, card.layout);
    LayoutTimeline::Play(card.timeline, "", true);
    // Each card draws its own wait, so the opponents need not appear together. A fraction of 0.5
    // gives 3 + 0.5 * 3 = 4.5 seconds.
    card.countdown = kRevealMin + MatchRules::UniformFraction() * kRevealSpan;
  }
  SetOtherPlayerUIPos();
}

// Moves only x and keeps the y of each layout. Three participants place two cards at 30 and 163,
// two place one card at 194; other counts keep the positions the cards were loaded with. Cards
// that were not built are skipped.
void UIMatch::SetOtherPlayerUIPos() {
  auto moveX = [](vx::Node* node, float x) {
    if (node != nullptr) node->SetPosition(x, node->GetPosition().y);
  };
  if (participants_ == 3) {
    moveX(cards_[0].layout, 30);
    moveX(cards_[1].layout, 163);
  } else if (participants_ == 2) {
    moveX(cards_[0].layout, 194);
  }
}

// Fills one card. Index 0 is the player; an opponent index must be below the participant count, so
// with 3 participants only 1 and 2 are taken. An index out of range or a card not yet built is
// ignored.
void UIMatch::SetPlayerData(int32_t index, const std::string& name, int32_t level, int32_t roleId) {
  vx::Node* card = nullptr;
  if (index == 0) {
    card = self_;
  } else if (index >= 1 && index < participants_ && index <= kOpponents) {
    card = cards_[index - 1].card;
  }
  if (card == nullptr) return;
  const CardNodes& nodes = kCards[index];
  FindWidget<vx::ui::Text>(card, nodes.name)->SetString(name);
  FindWidget<vx::ui::Text>(card, nodes.level)->SetString(std::to_string(level));
  auto* picture = FindWidget<vx::ui::Layout>(card, nodes.role);
  picture->SetBackgroundImage(
      MySingleton<MyRoleDataMgr>::GetInstance()->GetData(static_cast<uint16_t>(roleId))->RoleHeadPath);
  if (index != 0) picture->SetScale(kOpponentRoleScale);
}

void UIMatch::Reveal(int k) {
  Card& card = cards_[k - 1];
  // Set before the list is checked, so a card left without an opponent still counts as finished
  // and does not hold up the exit.
  card.revealed = true;
  const auto& enemies = MySingleton<MyServiceMgr>::GetInstance()->GetEnemyList();
  // A list shorter than the places leaves the card searching rather than read past its end.
  if (static_cast<size_t>(k - 1) >= enemies.size()) return;
  const EnemyData& enemy = enemies[k - 1];
  SetPlayerData(k, enemy.name_, enemy.level_, enemy.roleID_);
  if (card.layout != nullptr) card.layout->StopAllActions();
  if (card.card != nullptr) card.card->SetVisible(true);
}

void UIMatch::Update(float dt) {
  if (!shown_ || exitStarted_) return;
  if (!allRevealed_) {
    bool all = true;
    for (int k = 1; k <= kOpponents; ++k) {
      Card& card = cards_[k - 1];
      // Cards that were not built do not count, so a match without opponents is fully revealed on
      // the first update after Show.
      if (card.layout == nullptr || card.revealed) continue;
      card.countdown -= dt;
      if (card.countdown <= 0 && enemyReady_) {
        Reveal(k);
      } else {
        all = false;
      }
    }
    allRevealed_ = all;
    // The exit delay starts with the next update; the frame that reveals the last card takes
    // nothing from it.
    return;
  }
  exitTimer_ -= dt;
  if (exitTimer_ > 0) return;
  // Set before the animation is played, so later updates return early and the end animation is
  // started only once.
  exitStarted_ = true;
  LayoutTimeline::PlayOnce(timeline_, kEnd, this, [this] { OnAnimFinish(); });
}

void UIMatch::OnAnimFinish() {
  ChangeToBattle();
}

void UIMatch::ChangeToBattle() {
  SetVisible(false);
  // The game state is advanced only when the battle scene is current; in another scene the screen
  // is merely hidden.
  if (MySingleton<MySceneMgr>::GetInstance()->GetCurrentScene() == eSceneBattle)
    MySingleton<MyGameStateMgr>::GetInstance()->ChangGameState(eGameStateIntro);
}

vx::Node* UIMatch::GetCardLayout(int k) const {
  return k >= 1 && k <= kOpponents ? cards_[k - 1].layout : nullptr;
}

vx::Node* UIMatch::GetCard(int k) const {
  return k >= 1 && k <= kOpponents ? cards_[k - 1].card : nullptr;
}

float UIMatch::GetCountdown(int k) const {
  return k >= 1 && k <= kOpponents ? cards_[k - 1].countdown : 0;
}
