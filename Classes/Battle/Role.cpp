// Role.
#include "Battle/Role.h"

#include "Base/MySetUp.h"
#include "Base/MySingleton.h"
#include "Battle/MatchRules.h"
#include "Battle/RoleFigure.h"
#include "Data/RoleData.h"
#include "Scene/BattleScene.h"

namespace {
// Bit 2 of an action marks the animations that play once (jumps and the match loss).
constexpr int32_t kOnceBit = 4;
constexpr int32_t kActionStand = 0;
constexpr int32_t kActionRight = 1;
constexpr int32_t kActionWrong = 2;
constexpr int32_t kActionWon = 3;
constexpr int32_t kActionJump = 4;
constexpr int32_t kActionQuickJump = 5;
constexpr int32_t kActionLost = 6;

int AnimIndex(int target, int standing, int action) {
  return target * 32 + standing * 8 + action;
}
}  // namespace

Role::Role(std::string name, const RoleData* row, int32_t pointsPerAnswer)
    : roleRow_(row), name_(std::move(name)), pointsPerAnswer_(pointsPerAnswer) {}

Role::~Role() = default;

bool Role::Init() {
  if (!vx::Node::Init()) return false;
  figure_ = RoleFigure::Create(roleRow_ != nullptr ? roleRow_->RolePath : std::string());
  if (figure_ == nullptr) return false;
  AddChild(figure_);
  // Only a one-shot animation hands back to standing when it ends; a looping one keeps going.
  figure_->SetFinishCallback([this] {
    if ((action_ & kOnceBit) != 0 && action_ != kActionLost) FinishActionCallback();
  });
  standing_ = eRolePosMiddle;
  target_ = eRolePosMiddle;
  action_ = kActionStand;
  UpdateAnim();
  state_ = eSubjectIdle;
  return true;
}

void Role::SetRolePos(uint8_t lane) {
  lane_ = lane;
  SetLocalZOrder(kFrontZOrder - lane);
  SetScale(kFrontScale - kLaneScaleStep * static_cast<float>(lane));
  SetPosition(kLaneX, kFrontY + kLaneYStep * static_cast<float>(lane));
}

void Role::UpdateAnim() {
  const int index = AnimIndex(target_, standing_, action_);
  animIndex_ = static_cast<uint8_t>(index);
  standing_ = target_;
  const bool loop = (action_ & kOnceBit) == 0;
  const char* name = MySingleton<MySetUp>::GetInstance()->GetRoleAnimName(index);
  if (name == nullptr) {
    // The table has no such entry (a winner who never left the middle): keep standing where
    // the figure is rather than jump it onto a pad it never reached.
    action_ = kActionStand;
    name = MySingleton<MySetUp>::GetInstance()->GetRoleAnimName(AnimIndex(standing_, standing_, 0));
    Play(name, true);
    state_ = eSubjectIdle;
    return;
  }
  Play(name, loop);
  if (loop) state_ = eSubjectIdle;
  if (action_ == kActionLost) state_ = eSubjectIdle;
}

void Role::Play(const char* name, bool loop) {
  playing_ = name != nullptr ? name : "";
  if (figure_ != nullptr && figure_->Play(playing_, loop)) return;
  // A figure without this animation still ends its one-shot at once, so the match never
  // waits for a jump that cannot be shown.
  if (!loop && action_ != kActionLost) FinishActionCallback();
}

void Role::FinishActionCallback() {
  action_ = kActionStand;
  target_ = standing_;
  const char* name = MySingleton<MySetUp>::GetInstance()->GetRoleAnimName(AnimIndex(standing_, standing_, 0));
  playing_ = name != nullptr ? name : "";
  if (figure_ != nullptr) figure_->Play(playing_, true);
  state_ = eSubjectIdle;
}

void Role::OnSubjectStateChange(SubjectStateType state) {
  switch (state) {
    case eSubjectPrepare:
      FinishActionCallback();
      answerTime_ = 0;
      break;
    case eSubjectTimeUp:
      if (state_ == eSubjectAnswering) state_ = eSubjectIdle;
      break;
    default:
      state_ = state;
      break;
  }
}

void Role::Answer(RolePosType side) {
  if (state_ != eSubjectAnswering) return;
  state_ = eSubjectTimeUp;
  answerTime_ = scene_ != nullptr ? scene_->GetTimeFraction() : 0.0f;
  target_ = side;
  action_ = answerTime_ < MySingleton<MySetUp>::GetInstance()->quickAnswerThreshold_ ? kActionQuickJump
                                                                                     : kActionJump;
  UpdateAnim();
}

void Role::Result(RolePosType rightSide) {
  if (state_ != eSubjectReveal) return;
  Judge(rightSide);
}

void Role::Judge(RolePosType rightSide) {
  target_ = standing_;
  if (standing_ == rightSide) {
    action_ = kActionRight;
    lastGain_ = MatchRules::AnswerGain(pointsPerAnswer_, answerTime_);
    totalScore_ += lastGain_;
    ++rightAnswers_;
    ++streak_;
    if (streak_ > bestStreak_) bestStreak_ = streak_;
  } else {
    action_ = kActionWrong;
    lastGain_ = 0;
    streak_ = -1;
  }
  UpdateAnim();
}

void Role::Settle(bool won) {
  if (state_ != eSubjectEnd) return;
  target_ = standing_;
  action_ = won ? kActionWon : kActionLost;
  UpdateAnim();
}
