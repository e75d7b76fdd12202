// MatchBot.
#include "Battle/MatchBot.h"

#include <algorithm>
#include <chrono>

#include "Base/MyDebug.h"
#include "Base/MySingleton.h"
#include "Battle/ControlRole.h"
#include "Battle/MatchRules.h"
#include "Data/QuestionData.h"
#include "Engine/scene/Director.h"
#include "Engine/scene/Scheduler.h"
#include "Engine/scene/View.h"
#include "Engine/ui/Button.h"
#include "Engine/ui/CheckBox.h"
#include "Engine/ui/ListView.h"
#include "Engine/ui/PageView.h"
#include "Keep/MySetKeep.h"
#include "PreMgr/MyGameStateMgr.h"
#include "PreMgr/MySceneMgr.h"
#include "PreMgr/MyUIMgr.h"
#include "Scene/BattleScene.h"
#include "Service/MyServiceMgr.h"
#include "UI/UILevel.h"
#include "UI/UINewbie.h"
#include "UI/UINotify.h"
#include "UI/UIResult.h"

namespace {
constexpr int kBotPriority = 1000;  // after the game's own updates
// A stage press that leads nowhere (entry refused) gives up after this long, of game time and of
// real time both: the replies it waits for come in real time, however fast a headless run steps
// its frames.
constexpr float kRefusedAfter = 5.0f;
constexpr std::chrono::seconds kRefusedAfterReal{5};
}  // namespace

MatchBot::MatchBot(const Options& options) : options_(options), done_([] { vx::Director::Get().End(); }) {}

// The scheduled callback holds a raw `this`, so it must not outlive the bot.
MatchBot::~MatchBot() {
  vx::Director::Get().GetScheduler().UnscheduleUpdate(this);
}

void MatchBot::Start() {
  vx::Director::Get().GetScheduler().ScheduleUpdate(this, kBotPriority, false,
                                                    [this](float dt) { Update(dt); });
}

void MatchBot::Touch(vx::TouchPhase phase, vx::Vec2 point) {
  vx::View* view = vx::Director::Get().GetView();
  if (view == nullptr) return;
  // View points (origin bottom-left) to frame pixels (origin top-left).
  const vx::Rect viewport = view->GetViewport();
  // With a scale of 0.5, no viewport offset and a frame 720 high, the point (100, 200) becomes x
  // 50 and 100 from the bottom, which is y 620 from the top.
  const float x = point.x * view->GetScaleX() + viewport.origin.x;
  const float fromBottom = point.y * view->GetScaleY() + viewport.origin.y;
  view->HandleTouches(phase, {vx::RawTouch{0, x, view->GetFrameSize().height - fromBottom}});
}

// Dropped while a press is waiting for its release, as a second one would overwrite releaseAt_.
void MatchBot::Tap(vx::Node* widget) {
  if (widget == nullptr || releasePending_) return;
  const vx::Size size = widget->GetContentSize();
  const vx::Vec2 centre = widget->ConvertToWorldSpace(vx::Vec2(size.width / 2, size.height / 2));
  Touch(vx::TouchPhase::kBegan, centre);
  releasePending_ = true;
  releaseAt_ = centre;
}

void MatchBot::Update(float dt) {
  if (finished_) return;
  if (releasePending_) {
    releasePending_ = false;
    Touch(vx::TouchPhase::kEnded, releaseAt_);
    return;
  }
  if (CloseNotice()) return;
  switch (MySingleton<MySceneMgr>::GetInstance()->GetCurrentScene()) {
    case eSceneWait:
      if (!SignInFirst()) OnHome(dt);
      break;
    case eSceneBattle:
      OnBattle(dt);
      break;
    default:
      break;
  }
}

// Returns true for a busy box even when no known button is visible, which holds back the scene
// logic until the box is gone.
bool MatchBot::CloseNotice() {
  auto* notify = dynamic_cast<UINotify*>(MySingleton<MyUIMgr>::GetInstance()->GetUI(eUINotify));
  if (notify == nullptr || !notify->IsBusy()) return false;
  // A message box covers the screen: the bot reads it and answers no (or OK) to go on.
  for (const char* name : {"MessageY_Y", "MessageYN_N", "MessageYN_2_N"}) {
    vx::Node* button = notify->FindChildRecursive(name);
    if (button != nullptr && button->IsVisibleInTree()) {
      Tap(button);
      break;
    }
  }
  return true;
}

bool MatchBot::SignInFirst() {
  MyUIMgr* ui = MySingleton<MyUIMgr>::GetInstance();
  if (auto* newbie = dynamic_cast<UINewbie*>(ui->GetUI(eUINewbie));
      newbie != nullptr && newbie->IsVisibleInTree()) {
    Tap(newbie->GetNextButton());
    return true;
  }
  if (options_.signIn == SignIn::kNone) return false;
  // After a new player's tutorial the mission board opens over the village.
  if (UIBase* home = ui->GetUI(eUIWait)) {
    vx::Node* board = home->FindChildRecursive("WaitEvent_UI");
    if (board != nullptr && board->IsVisibleInTree()) {
      Tap(board->FindChildRecursive("WaitEvent_Close"));
      return true;
    }
  }
  if (signedIn_) return reopenStages_ && OpenStages();
  if (MySingleton<MyServiceMgr>::GetInstance()->IsLoggedIn()) {
    signedIn_ = true;
    MySingleton<MyDebug>::GetInstance()->Log(eLogNormal, "MatchBot signed in");
    return true;  // the tutorial of a new player may open on the next frame
  }
  // The replies come in real time, however fast a headless run steps its frames.
  const auto now = std::chrono::steady_clock::now();
  if (signInStart_ == std::chrono::steady_clock::time_point{}) signInStart_ = now;
  if (now - signInStart_ >= kSignInGiveUp) {
    MySingleton<MyDebug>::GetInstance()->Log(eLogNormal, "MatchBot could not sign in");
    Finish();
    return true;
  }
  // The sign-in cards hide while a building's panel is open: the stage list closes first.
  auto* level = dynamic_cast<UILevel*>(ui->GetUI(eUILevel));
  if (level != nullptr && level->IsVisibleInTree()) {
    Tap(level->FindChildRecursive("Level_Home"));
    reopenStages_ = true;
    return true;
  }
  UIBase* top = ui->GetUI(eUITop);
  if (top == nullptr || signInPressed_) return true;
  auto visible = [top](const char* name) {
    vx::Node* node = top->FindChildRecursive(name);
    return node != nullptr && node->IsVisibleInTree() ? node : nullptr;
  };
  if (vx::Node* again = visible("PlayersInfo_SignIn")) {
    signInPressed_ = true;
    Tap(again);
  } else if (options_.signIn == SignIn::kGuest) {
    if (vx::Node* guest = visible("PlayersInfo_FB_Play")) {
      signInPressed_ = true;
      Tap(guest);
    }
  } else if (auto* agree = dynamic_cast<vx::ui::CheckBox*>(visible("CheckBox_1"));
             agree != nullptr && !agree->IsSelected()) {
    Tap(agree);
  } else if (vx::Node* social = visible("PlayersInfo_FB_SignIn")) {
    signInPressed_ = true;
    Tap(social);
  }
  return true;
}

bool MatchBot::OpenStages() {
  UIBase* home = MySingleton<MyUIMgr>::GetInstance()->GetUI(eUIWait);
  auto* pages =
      home != nullptr ? dynamic_cast<vx::ui::PageView*>(home->FindChildRecursive("Wait_PageView")) : nullptr;
  vx::Node* house = home != nullptr ? home->FindChildRecursive("Wait_House_Button_2") : nullptr;
  if (pages == nullptr || house == nullptr) {
    reopenStages_ = false;
    return false;
  }
  // Turn the village to the page that holds the stage building, then press it.
  for (size_t i = 0; i < pages->GetPageCount(); ++i) {
    bool onPage = false;
    for (const vx::Node* n = house; n != nullptr && !onPage; n = n->GetParent())
      onPage = n == pages->GetPage(i);
    if (!onPage) continue;
    if (pages->GetCurrentPageIndex() != i) {
      if (!pages->IsTurning()) pages->ScrollToPage(i);
      return true;
    }
  }
  if (pages->IsTurning()) return true;
  Tap(house);
  reopenStages_ = false;
  return true;
}

void MatchBot::OnHome(float dt) {
  if (leaving_) {
    Finish();
    return;
  }
  resultHandled_ = false;
  answeredIndex_ = -1;
  auto* level = dynamic_cast<UILevel*>(MySingleton<MyUIMgr>::GetInstance()->GetUI(eUILevel));
  if (level == nullptr || !level->IsVisibleInTree() || level->GetStageCount() == 0) return;
  if (selected_ || (level->GetLoading() != nullptr && level->GetLoading()->IsVisible())) {
    homeTimer_ += dt;
    if (homeTimer_ >= kRefusedAfter && std::chrono::steady_clock::now() - pressedAt_ >= kRefusedAfterReal)
      Finish();
    return;
  }
  int stage = options_.stage;
  if (stage <= 0)
    stage = std::min<int>(MySingleton<MySetKeep>::GetInstance()->GetUnlockedStage(), level->GetStageCount());
  vx::ui::Button* button = level->GetBoxButton(stage - 1);
  if (button == nullptr) return;
  // Bring the box into the list's view first: a press on a clipped-away box does nothing.
  if (vx::ui::ListView* list = level->GetList()) {
    const vx::Size listSize = list->GetContentSize();
    const vx::Vec2 listCentre = list->ConvertToWorldSpace(vx::Vec2(listSize.width / 2, listSize.height / 2));
    const vx::Vec2 boxCentre = button->ConvertToWorldSpace(
        vx::Vec2(button->GetContentSize().width / 2, button->GetContentSize().height / 2));
    if (std::abs(boxCentre.y - listCentre.y) > listSize.height / 2 - button->GetContentSize().height / 2) {
      list->ScrollBy(vx::Vec2(0, listCentre.y - boxCentre.y));
      return;
    }
  }
  selected_ = true;
  homeTimer_ = 0;
  pressedAt_ = std::chrono::steady_clock::now();
  Tap(button);
}

void MatchBot::OnBattle(float dt) {
  // The wait at home counts from the next press (or from this match's end), never across matches.
  selected_ = false;
  homeTimer_ = 0;
  pressedAt_ = std::chrono::steady_clock::now();
  auto* battle = dynamic_cast<BattleScene*>(MySingleton<MySceneMgr>::GetInstance()->GetChange().node);
  if (battle == nullptr) return;
  auto* result = dynamic_cast<UIResult*>(MySingleton<MyUIMgr>::GetInstance()->GetUI(eUIResult));
  if (result != nullptr && result->IsVisibleInTree() && result->IsButtonsActive()) {
    if (resultHandled_) return;
    resultHandled_ = true;
    ++played_;
    const bool again = played_ < options_.matches;
    Tap(result->GetButton(again ? UIResult::kAgain : UIResult::kHome));
    leaving_ = !again;
    return;
  }
  // A match under way: its result is still to be pressed, even when a notice at home kept the bot
  // from its home step on the way here (playing again goes straight into the next match).
  resultHandled_ = false;
  ControlRole* player = battle->GetPlayer();
  if (player == nullptr || battle->GetSubjectState() != eSubjectAnswering ||
      player->GetState() != eSubjectAnswering)
    return;
  if (answeredIndex_ != battle->GetQuestionIndex()) {
    answeredIndex_ = battle->GetQuestionIndex();
    answerTimer_ = 0;
  }
  answerTimer_ += dt;
  if (answerTimer_ < options_.delay) return;
  const bool right = MatchRules::UniformFraction() < options_.accuracy;
  const bool leftIsRight = battle->GetCurrentQuestion()->D;
  const vx::Size visible = vx::Director::Get().GetVisibleSize();
  const bool left = leftIsRight == right;
  const vx::Vec2 point(left ? visible.width / 4 : visible.width * 3 / 4, visible.height / 3);
  Touch(vx::TouchPhase::kBegan, point);
  releasePending_ = true;
  releaseAt_ = point;
  ++answers_;
  answerTimer_ = -1e9f;  // once per statement
}

void MatchBot::Finish() {
  finished_ = true;
  if (done_) {
    // Runs a copy, so the action may replace done_ while it is executing.
    auto done = done_;
    done();
  }
}
