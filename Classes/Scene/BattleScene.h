// BattleScene: one match. Draws a subject and its statements for the stage, builds the battle
// display, the match screen and the result panel, adds the player and the opponents, and drives
// every statement through prepare → answering → (time up) → reveal → result pause, then ranks
// the participants, settles the match and shows the result.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "Base/Receivers.h"
#include "Base/WidgetFinder.h"
#include "Battle/BattleTypes.h"
#include "Data/ContentNeeds.h"
#include "Engine/scene/Scene.h"
#include "PreMgr/Stepable.h"

struct StageData;
struct QuestionData;
class SubjectData;
class BattleSceneNotify;
class Role;
class ControlRole;
class UIGame;
class UIMatch;
class UIResult;
class RoleFigure;
namespace vx {
class Node;
namespace ui {
class ActionTimeline;
class TextBMFont;
}  // namespace ui
}  // namespace vx

class BattleScene : public vx::Layer, public Stepable, public RecvGameStateChange {
 public:
  // Display layers on the work root.
  static constexpr int kGameZ = 50000;
  static constexpr int kMatchZ = 50500;
  static constexpr int kResultZ = 51000;
  static constexpr int kAnimZ = 60000;
  static constexpr float kResultPause = 1.0f;
  static constexpr int kMaxParticipants = 4;

  // A scene holding the battle for the stage; only the empty scene when the battle fails.
  static vx::Scene* CreateScene(const StageData* stage);
  // The layout of the answer feedback, with the nodes the scene finds and the animations it plays.
  static std::span<const ContentNeeds::Layout> LayoutNeeds();

  explicit BattleScene(const StageData* stage);
  ~BattleScene() override;

  bool Init() override;
  void OnEnter() override;
  bool Step(float seconds) override;
  void OnEventGameStateChange(vx::EventCustom* event) override;

  void InitUI();
  void InitRole();
  void AddAIRole(const char* name, int32_t roleId, int32_t scoreBonus);
  void AddRole(Role* role);
  void ChangSubjectState(SubjectStateType state);
  SubjectStateType GetRoleMinSubjectState() const;
  void InitLeftQuestionTime();
  void DelLeftQuestionTime(float seconds);
  void UpdateQuestionUI();
  void UpdateRoleRank();
  void ShowQuestionResultAnim(bool right, bool noJump, int32_t points);
  void ShowStartAnim();
  void StartAnimFinish();

  const StageData* GetStage() const { return stage_; }
  const SubjectData* GetSubject() const { return subject_; }
  // The statement in play (an empty one past the drawn list, never null).
  const QuestionData* GetCurrentQuestion() const;
  uint8_t GetQuestionIndex() const { return questionIndex_; }
  // Statements this match plays: the stage's count, or fewer when the subject has fewer.
  int32_t GetQuestionCount() const { return questionCount_; }
  SubjectStateType GetSubjectState() const { return questionState_; }
  float GetTimeLeft() const { return timeLeft_; }
  float GetTimeFraction() const { return timeFraction_; }
  // Participants shown: the stage's count, kept within the display's four slots.
  int32_t GetParticipants() const { return participants_; }
  const std::vector<Role*>& GetRoles() const { return roles_; }
  ControlRole* GetPlayer() const { return player_; }
  vx::ui::ActionTimeline* GetFeedbackTimeline() const { return feedback_; }

 private:
  void Settle();

  const StageData* stage_;
  SubjectData* subject_ = nullptr;
  uint8_t questionIndex_ = 0;
  SubjectStateType questionState_ = eSubjectNone;
  float timeLeft_ = 0;
  float timeFraction_ = 0;
  float resultTimer_ = 0;
  std::vector<BattleSceneNotify*> listeners_;
  UIGame* game_ = nullptr;
  UIMatch* match_ = nullptr;
  UIResult* result_ = nullptr;
  std::vector<Role*> roles_;  // children of the work root, in rank order after each ranking
  ControlRole* player_ = nullptr;
  vx::ui::ActionTimeline* feedback_ = nullptr;
  vx::ui::TextBMFont* feedbackPoints_ = nullptr;
  WidgetFinder finder_{"BattleScene", "the match"};
  int32_t questionCount_ = 0;
  int32_t participants_ = 1;
  bool stepping_ = false;
};
