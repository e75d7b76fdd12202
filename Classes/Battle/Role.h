// Role: one participant of a match — an animated figure in a lane of the field that jumps to
// the left or right pad, keeps its own score, streak and right answers, and plays the animation
// that fits what just happened. The player's role is a ControlRole, each opponent an AIRole.
#pragma once

#include <cstdint>
#include <string>

#include "Battle/BattleSceneNotify.h"
#include "Battle/BattleTypes.h"
#include "Engine/scene/Node.h"

struct RoleData;
class BattleScene;
class RoleFigure;

class Role : public vx::Node, public BattleSceneNotify {
 public:
  // Lane placement on the field: lane 0 is nearest, lowest and largest.
  static constexpr int kFrontZOrder = 50019;
  static constexpr float kFrontScale = 0.5f;
  static constexpr float kLaneScaleStep = 0.03f;
  static constexpr float kLaneX = 320;
  static constexpr float kFrontY = 200;
  static constexpr float kLaneYStep = 80;

  ~Role() override;

  // Loads the figure of the role row, plays "Stand" and waits (state 7).
  bool Init() override;
  virtual bool IsControler() const { return false; }
  void OnSubjectStateChange(SubjectStateType state) override;
  // Judges the current statement once the right side is revealed.
  virtual void Result(RolePosType rightSide);

  void SetRolePos(uint8_t lane);
  void Answer(RolePosType side);
  void Settle(bool won);
  void UpdateAnim();
  void FinishActionCallback();

  void SetScene(BattleScene* scene) { scene_ = scene; }
  BattleScene* GetScene() const { return scene_; }
  const RoleData* GetRoleRow() const { return roleRow_; }
  uint8_t GetLane() const { return lane_; }
  const std::string& GetRoleName() const { return name_; }
  int32_t GetTotalScore() const { return totalScore_; }
  int8_t GetBestStreak() const { return bestStreak_; }
  int8_t GetStreak() const { return streak_; }
  uint8_t GetRightAnswers() const { return rightAnswers_; }
  float GetAnswerTime() const { return answerTime_; }
  int32_t GetPointsPerAnswer() const { return pointsPerAnswer_; }
  int32_t GetLastGain() const { return lastGain_; }
  SubjectStateType GetState() const { return state_; }
  RolePosType GetStanding() const { return standing_; }
  // The name of the animation last started on the figure ("" before the first).
  const std::string& GetPlayingAnim() const { return playing_; }
  RoleFigure* GetFigure() const { return figure_; }

 protected:
  Role(std::string name, const RoleData* row, int32_t pointsPerAnswer);

  void Judge(RolePosType rightSide);
  void SetState(SubjectStateType state) { state_ = state; }

 private:
  void Play(const char* name, bool loop);

  BattleScene* scene_ = nullptr;
  const RoleData* roleRow_;
  uint8_t lane_ = 0;
  std::string name_;
  int32_t totalScore_ = 0;
  int8_t bestStreak_ = 0;
  int8_t streak_ = -1;
  uint8_t rightAnswers_ = 0;
  float answerTime_ = 0;
  int32_t pointsPerAnswer_;
  int32_t lastGain_ = 0;
  SubjectStateType state_ = eSubjectNone;
  RoleFigure* figure_ = nullptr;  // child node
  RolePosType standing_ = eRolePosMiddle;
  RolePosType target_ = eRolePosMiddle;
  int32_t action_ = 0;
  uint8_t animIndex_ = 0;
  std::string playing_;
};
