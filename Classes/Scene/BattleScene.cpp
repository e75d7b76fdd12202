// BattleScene.
#include "Scene/BattleScene.h"

#include <algorithm>

#include "Base/LayoutTimeline.h"
#include "Base/MyDebug.h"
#include "Base/MyEvent.h"
#include "Base/MySingleton.h"
#include "Battle/AIRole.h"
#include "Battle/ControlRole.h"
#include "Battle/MatchRules.h"
#include "Data/ContentIds.h"
#include "Data/MySubjectDataMgr.h"
#include "Data/StageData.h"
#include "Data/SubjectData.h"
#include "Engine/scene/Director.h"
#include "Engine/ui/TextBMFont.h"
#include "Keep/MyRoleKeep.h"
#include "PreMgr/MyAudioMgr.h"
#include "PreMgr/MyGameStateMgr.h"
#include "PreMgr/MyGlobalDataMgr.h"
#include "PreMgr/MySceneMgr.h"
#include "PreMgr/MyScreenMgr.h"
#include "PreMgr/MyTimeMgr.h"
#include "PreMgr/MyUIMgr.h"
#include "Service/MyServiceMgr.h"
#include "UI/UIGame.h"
#include "UI/UIMatch.h"
#include "UI/UINotify.h"
#include "UI/UIResult.h"

namespace {
// Runs one match as a state machine stepped by MyTimeMgr. The constructor picks the subject and
// the limits, Init builds the panels, and OnEnter adds the participants. The intro game state
// plays an animation whose end requests the start state, and that registers the scene for
// stepping. From then on Step moves questionState_ along, telling the roles through listeners_,
// until Settle reports the outcome and requests the end state, whose handler reveals the result
// panel.
constexpr const char* kFeedbackLayout = "UI/GameAnim.csb";
constexpr const char* kIntroLayout = "UI/Game00.csb";
constexpr const char* kFeedbackNode = "GameTrue";
constexpr const char* kFeedbackText = "GameTrue_NB";
constexpr const char* kFeedbackNodes[] = {kFeedbackNode, kFeedbackText};
constexpr const char* kFeedbackAnimations[] = {MyConst::kAnimTrue, MyConst::kAnimNoJumpTrue,
                                               MyConst::kAnimFalse, MyConst::kAnimNoJump};
constexpr ContentNeeds::Layout kNeeds[] = {{kFeedbackLayout, kFeedbackNodes, kFeedbackAnimations}};

vx::Node* WorkRoot() {
  return MySingleton<MyScreenMgr>::GetInstance()->GetWorkRoot();
}

MyDebug* Debug() {
  return MySingleton<MyDebug>::GetInstance();
}
}  // namespace

vx::Scene* BattleScene::CreateScene(const StageData* stage) {
  vx::Scene* scene = vx::Scene::Create();
  if (auto* battle = vx::CreateNode<BattleScene>(stage)) scene->AddChild(battle);
  return scene;
}

std::span<const ContentNeeds::Layout> BattleScene::LayoutNeeds() {
  return kNeeds;
}

// A null stage is replaced by a static default row, so stage_ can be read everywhere without a
// null test and stays valid as long as the scene.
BattleScene::BattleScene(const StageData* stage) : stage_(stage) {
  static const StageData kNoStage;
  if (stage_ == nullptr) stage_ = &kNoStage;
  subject_ = MySingleton<MySubjectDataMgr>::GetInstance()->GetRandomSubject(stage_->LevelID,
                                                                            stage_->Level_QuestionNB);
  // A subject with fewer statements than the stage asks for plays the ones it has.
  const auto drawn = static_cast<int32_t>(subject_->GetQuestionList().size());
  // With a stage asking for 10 and a subject holding 7, the match plays 7 and logs a warning.
  questionCount_ = std::min<int32_t>(stage_->Level_QuestionNB, drawn);
  if (questionCount_ < stage_->Level_QuestionNB) {
    Debug()->Warn(eResultMissing, "BattleScene subject %u has %d statements, the stage asks for %d",
                  subject_->SubjectID, drawn, static_cast<int>(stage_->Level_QuestionNB));
  }
  // A stage value of 0 becomes 1, leaving the player alone, and 6 becomes 4.
  participants_ = std::clamp<int32_t>(stage_->Level_Players, 1, kMaxParticipants);
}

// The time manager holds a plain pointer to this scene, so it must be dropped before the memory
// goes. The call does nothing if the scene was never registered or has already left the list.
BattleScene::~BattleScene() {
  MySingleton<MyTimeMgr>::GetInstance()->UnregistTimeUpdate(this);
}

bool BattleScene::Init() {
  if (!vx::Layer::Init()) return false;
  MySingleton<MySceneMgr>::GetInstance()->InitScene(eSceneBattle, this);
  InitUI();
  MySingleton<MyGlobalDataMgr>::GetInstance()->playAgain_ = false;
  // The feedback node is loaded once and stays on the work root; ShowQuestionResultAnim replays
  // its timeline for each answer.
  vx::Node* feedback = LayoutTimeline::Load(kFeedbackLayout);
  if (vx::Node* root = WorkRoot()) root->AddChild(feedback, kAnimZ);
  feedback_ = LayoutTimeline::RunTimeline(kFeedbackLayout, feedback);
  feedbackPoints_ =
      finder_.Find<vx::ui::TextBMFont>(finder_.Find<vx::Node>(feedback, kFeedbackNode), kFeedbackText);
  return true;
}

// Each panel is attached to the work root, if there is one, and registered under its index. The
// match panel has to be registered before the three RunUI calls, since RunUI finds it by index and
// otherwise just returns false. Those calls pass addresses of locals, which are valid only until
// this method returns.
void BattleScene::InitUI() {
  vx::Node* root = WorkRoot();
  MyUIMgr* ui = MySingleton<MyUIMgr>::GetInstance();
  int32_t players = participants_;
  int32_t stageId = stage_->LevelID;
  bool show = true;

  game_ = UIGame::create(participants_);
  match_ = UIMatch::create();
  result_ = UIResult::create();
  UINotify* notify = UINotify::create();
  if (root != nullptr) {
    if (game_ != nullptr) root->AddChild(game_, kGameZ);
    if (match_ != nullptr) root->AddChild(match_, kMatchZ);
    if (result_ != nullptr) root->AddChild(result_, kResultZ);
    if (notify != nullptr) root->AddChild(notify);
  }
  ui->RegisterUI(eUIGame, game_);
  ui->RegisterUI(eUIMatch, match_);
  ui->RunUI(eUIMatch, eUIRunSetPlayerNumber, &players);
  ui->RunUI(eUIMatch, eUIRunSetStage, &stageId);
  ui->RunUI(eUIMatch, eUIRunShow, &show);
  ui->RegisterUI(eUIResult, result_);
  if (result_ != nullptr) result_->SetVisible(false);
  if (game_ != nullptr) {
    game_->SetSubject(subject_->SubjectContents);
    game_->SetQuestion("");
    game_->SetKeys(subject_->QuestionKey_1, subject_->QuestionKey_0);
  }
  ui->RegisterUI(eUINotify, notify);
}

void BattleScene::OnEnter() {
  vx::Layer::OnEnter();
  RegistEventGameStateChange();
  MySingleton<MySceneMgr>::GetInstance()->EnterScene();
  InitRole();
}

// The player is added first and so takes position 0. With 4 participants and 5 enemies in the
// list, places is 3 and the last two enemies are left out; with 1 participant there are no
// opponents.
void BattleScene::InitRole() {
  if (!roles_.empty()) return;  // a scene entering the stage again keeps its participants
  player_ = ControlRole::Create();
  if (player_ != nullptr) AddRole(player_);
  // Never more opponents than the stage has places (and the display has slots), whatever the
  // list holds.
  const size_t places = static_cast<size_t>(participants_ - 1);
  const auto& enemies = MySingleton<MyServiceMgr>::GetInstance()->GetEnemyList();
  for (size_t i = 0; i < enemies.size() && i < places; ++i) {
    const EnemyData& enemy = enemies[i];
    AddAIRole(enemy.name_, enemy.roleID_, enemy.buffScore_);
  }
}

// The delay and hit rate are drawn separately for each opponent, so two opponents on one stage can
// differ.
void BattleScene::AddAIRole(const char* name, int32_t roleId, int32_t scoreBonus) {
  const MatchRules::OpponentDraw draw = MatchRules::DrawOpponent(*stage_);
  if (AIRole* role = AIRole::Create(name, roleId, scoreBonus, draw.delay, draw.hitRate)) AddRole(role);
}

// The position is the number of roles already present, so it must be set before the push: the
// third role gets 2. listeners_ keeps this joining order, while roles_ is later re-sorted by rank.
void BattleScene::AddRole(Role* role) {
  if (role == nullptr || roles_.size() >= static_cast<size_t>(kMaxParticipants)) return;
  role->SetScene(this);
  role->SetRolePos(static_cast<uint8_t>(roles_.size()));
  roles_.push_back(role);
  if (vx::Node* root = WorkRoot()) root->AddChild(role, role->GetLocalZOrder());
  listeners_.push_back(role);
  if (game_ != nullptr) game_->InitRoleData(role);
}

void BattleScene::OnEventGameStateChange(vx::EventCustom* event) {
  if (event == nullptr || event->GetUserData() == nullptr) return;
  switch (*static_cast<const int32_t*>(event->GetUserData())) {
    case eGameStateIntro:
      ShowStartAnim();
      break;
    case eGameStateStart:
      ChangSubjectState(eSubjectPrepare);
      // Without this guard a repeated start state would put the scene on the step list twice, and
      // the question time would run at double speed.
      if (!stepping_) {
        stepping_ = true;
        MySingleton<MyTimeMgr>::GetInstance()->RegistTimeUpdate(this);
      }
      break;
    case eGameStateEnd:
      if (result_ != nullptr) result_->SetVisible(true);
      break;
    default:
      break;
  }
}

void BattleScene::ShowStartAnim() {
  vx::Node* intro = LayoutTimeline::Load(kIntroLayout);
  if (vx::Node* root = WorkRoot()) root->AddChild(intro, kAnimZ);
  vx::ui::ActionTimeline* timeline = LayoutTimeline::RunTimeline(kIntroLayout, intro);
  MySingleton<MyAudioMgr>::GetInstance()->PlayEffect(ContentIds::kSoundIntro, false);
  // An intro that cannot play still starts the match, one frame later.
  LayoutTimeline::PlayOnce(timeline, "", intro, [this] { StartAnimFinish(); });
}

void BattleScene::StartAnimFinish() {
  MySingleton<MyGameStateMgr>::GetInstance()->ChangGameState(eGameStateStart);
  MySingleton<MyAudioMgr>::GetInstance()->PlayBG(ContentIds::kMusicBattle);
}

// Setting the current state again notifies nobody. The field is written before the listeners run,
// so a listener that asks the scene for its state already sees the new one.
void BattleScene::ChangSubjectState(SubjectStateType state) {
  if (state == questionState_) return;
  questionState_ = state;
  for (BattleSceneNotify* listener : listeners_) listener->OnSubjectStateChange(state);
}

// Step only compares the answer with eSubjectIdle, which comes back just when no role is in a
// state below it. An empty role list gives it too.
SubjectStateType BattleScene::GetRoleMinSubjectState() const {
  SubjectStateType result = eSubjectIdle;
  for (const Role* role : roles_)
    if (role->GetState() < eSubjectIdle) result = role->GetState();
  return result;
}

void BattleScene::InitLeftQuestionTime() {
  timeLeft_ = stage_->Level_Time;
  timeFraction_ = 1.0f;
  if (game_ != nullptr) game_->SetTime(100.0f);
}

// With a Level_Time of 10 and 4 seconds left, a step of 1 leaves 3, a fraction of 0.3 and a bar at
// 30. Time stops at 0, and a stage without time gives 0 instead of a division by zero.
void BattleScene::DelLeftQuestionTime(float seconds) {
  timeLeft_ = std::max(0.0f, timeLeft_ - seconds);
  timeFraction_ = stage_->Level_Time > 0 ? timeLeft_ / stage_->Level_Time : 0.0f;
  if (game_ != nullptr) game_->SetTime(timeFraction_ * 100.0f);
}

const QuestionData* BattleScene::GetCurrentQuestion() const {
  return subject_->GetQuestion(questionIndex_);
}

void BattleScene::UpdateQuestionUI() {
  const QuestionData* question = GetCurrentQuestion();
  // One line per statement shown, so that a session's log tells which statements came back.
  Debug()->Log(eLogBattle, "BattleScene statement %d, subject %u: %s", questionIndex_ + 1,
               subject_->SubjectID, question->C.c_str());
  if (game_ == nullptr) return;
  game_->SetQuestion(question->C);
  game_->ResetHighLight();
}

// Higher scores come first and equal scores go by lower lane, which keeps the order fixed although
// std::sort is not stable. Scores of 30, 50 and 30 in lanes 0, 1 and 2 rank as lanes 1, 0, 2. The
// index in roles_ is then the display slot.
void BattleScene::UpdateRoleRank() {
  std::sort(roles_.begin(), roles_.end(), [](const Role* a, const Role* b) {
    if (a->GetTotalScore() != b->GetTotalScore()) return a->GetTotalScore() > b->GetTotalScore();
    return a->GetLane() < b->GetLane();
  });
  if (game_ == nullptr) return;
  for (size_t rank = 0; rank < roles_.size(); ++rank)
    game_->UpdateRoleData(static_cast<uint8_t>(rank), roles_[rank]);
}

// One state is handled per call, so a state set here is acted on at the next step. Returning false
// takes the scene off the time manager's list.
bool BattleScene::Step(float seconds) {
  switch (questionState_) {
    case eSubjectPrepare:
      if (questionIndex_ >= questionCount_) {  // nothing to ask: settle at once
        ChangSubjectState(eSubjectEnd);
        break;
      }
      UpdateRoleRank();
      // The time must be refilled before answering begins, or the next step would find the
      // previous statement's leftover time, possibly 0, and declare time up.
      InitLeftQuestionTime();
      UpdateQuestionUI();
      ChangSubjectState(eSubjectAnswering);
      break;
    case eSubjectAnswering:
      DelLeftQuestionTime(seconds);
      // Time up is tested first, so it wins when the last role turns idle in the same step. That
      // costs one extra step, as eSubjectTimeUp then moves on to the reveal.
      if (timeLeft_ <= 0) {
        ChangSubjectState(eSubjectTimeUp);
      } else if (GetRoleMinSubjectState() == eSubjectIdle) {
        ChangSubjectState(eSubjectReveal);
      }
      break;
    case eSubjectTimeUp:
      // Roles still busy when the time ran out are waited for, so the reveal never begins while
      // one of them is below idle.
      if (GetRoleMinSubjectState() == eSubjectIdle) ChangSubjectState(eSubjectReveal);
      break;
    case eSubjectReveal: {
      // A true D makes the left side the right answer. The highlight and the roles' results both
      // derive from this one value, so they cannot disagree.
      const bool leftIsRight = GetCurrentQuestion()->D;
      const RolePosType right = leftIsRight ? eRolePosLeft : eRolePosRight;
      if (game_ != nullptr) game_->HighLight(leftIsRight ? eHighLightLeft : eHighLightRight);
      // n counts through roles_ in the order of the last ranking, so each score animation plays in
      // the slot where that role is shown. Scores changed here reorder the slots only at the next
      // prepare or at settlement.
      uint8_t n = 0;
      for (Role* role : roles_) {
        role->Result(right);
        if (game_ != nullptr) game_->PlayAddScoreAnim(n, role);
        ++n;
      }
      resultTimer_ = kResultPause;
      ChangSubjectState(eSubjectShowResult);
      break;
    }
    case eSubjectShowResult:
      resultTimer_ -= seconds;
      if (resultTimer_ <= 0) {
        // With 5 statements, index 3 becomes 4 and prepares the last one; index 4 becomes 5 and
        // ends the match.
        ++questionIndex_;
        ChangSubjectState(questionIndex_ < questionCount_ ? eSubjectPrepare : eSubjectEnd);
      }
      break;
    case eSubjectEnd:
      Settle();
      // Cleared because returning false removes the list entry; a later start state can then
      // register the scene again.
      stepping_ = false;
      return false;
    default:
      break;
  }
  return true;
}

// The two flags choose among four animation and sound pairs. The points text is written only for a
// right answer, before its animation starts, and points is ignored for a wrong one.
void BattleScene::ShowQuestionResultAnim(bool right, bool noJump, int32_t points) {
  MyAudioMgr* audio = MySingleton<MyAudioMgr>::GetInstance();
  if (right) {
    feedbackPoints_->SetString("+" + std::to_string(points));
    LayoutTimeline::PlayOnce(feedback_, noJump ? MyConst::kAnimNoJumpTrue : MyConst::kAnimTrue);
    audio->PlayEffect(noJump ? ContentIds::kSoundRightStay : ContentIds::kSoundRightJump, false);
  } else {
    LayoutTimeline::PlayOnce(feedback_, noJump ? MyConst::kAnimNoJump : MyConst::kAnimFalse);
    audio->PlayEffect(noJump ? ContentIds::kSoundWrongStay : ContentIds::kSoundWrongJump, false);
  }
}

// The final ranking must come first, because both the flag given to each role and the win test
// take the front of roles_ as the winner. A match without a player still settles, with a streak
// and right answers of 0.
void BattleScene::Settle() {
  if (game_ != nullptr) game_->ResetHighLight();
  UpdateRoleRank();
  for (size_t i = 0; i < roles_.size(); ++i) roles_[i]->Settle(i == 0);
  const bool won = !roles_.empty() && roles_.front()->IsControler();
  MyRoleKeep* profile = MySingleton<MyRoleKeep>::GetInstance();
  const int32_t bestStreak = player_ != nullptr ? player_->GetBestStreak() : 0;
  const int32_t right = player_ != nullptr ? player_->GetRightAnswers() : 0;
  MyServiceMgr* service = MySingleton<MyServiceMgr>::GetInstance();
  if (won) {
    const MatchRules::Reward reward = MatchRules::WinReward(*stage_, bestStreak, profile->GetCoinBonus(),
                                                            profile->GetExpBonus(), profile->GetComboBonus());
    service->EndGame(reward.exp, reward.coins, 1, right);
    if (result_ != nullptr)
      result_->SetData(eWin, bestStreak, reward.comboFactor * 100.0f, reward.coins, reward.exp);
  } else {
    const MatchRules::Reward reward = MatchRules::LoseReward(*stage_, profile->GetExpBonus());
    // A loss reports experience and right answers but no coins; the third argument is 0 here and 1
    // for a win.
    service->EndGame(reward.exp, 0, 0, right);
    if (result_ != nullptr) result_->SetData(eLose, bestStreak, 0.0f, 0, reward.exp);
  }
  // This comes last because the end state makes the result panel visible, and its data has to be
  // filled in by then.
  MySingleton<MyGameStateMgr>::GetInstance()->ChangGameState(eGameStateEnd);
}
