// AIRole.
#include "Battle/AIRole.h"

#include "Base/MyDebug.h"
#include "Base/MySetUp.h"
#include "Base/MySingleton.h"
#include "Battle/MatchRules.h"
#include "Data/MyRoleDataMgr.h"
#include "Data/QuestionData.h"
#include "PreMgr/MyTimeMgr.h"
#include "Scene/BattleScene.h"

// Plays one opponent on a countdown. The change to eSubjectAnswering draws the wait and puts the
// role in MyTimeMgr's step list; Step() then counts down, draws right or wrong, and jumps through
// Role::Answer(). The role's state guards both ends, since only a role still in eSubjectAnswering
// counts down or is stopped at time up.
AIRole* AIRole::Create(const char* name, int32_t roleId, int32_t scoreBonus, float delay, float hitRate) {
  const RoleData* row = MySingleton<MyRoleDataMgr>::GetInstance()->GetData(static_cast<uint16_t>(roleId));
  const int32_t points =
      MatchRules::PointsPerAnswer(MySingleton<MySetUp>::GetInstance()->baseAnswerScore_, scoreBonus);
  return vx::CreateNode<AIRole>(std::string(name != nullptr ? name : ""), row, points, delay, hitRate);
}

AIRole::AIRole(std::string name, const RoleData* row, int32_t pointsPerAnswer, float delay, float hitRate)
    : Role(std::move(name), row, pointsPerAnswer), delay_(delay), hitRate_(hitRate) {}

// The step list is keyed by this object, so the entry has to go before the object does.
AIRole::~AIRole() {
  MySingleton<MyTimeMgr>::GetInstance()->UnregistTimeUpdate(this);
}

void AIRole::OnSubjectStateChange(SubjectStateType state) {
  MyTimeMgr* time = MySingleton<MyTimeMgr>::GetInstance();
  switch (state) {
    case eSubjectAnswering:
      SetState(eSubjectAnswering);
      // Drawn afresh from the unchanged delay_, so variations never add up: a delay of 2 with a
      // spread of 0.25 waits about 1.5 to 2.5 seconds.
      countdown_ = delay_ * MatchRules::SpreadFactor(MySingleton<MySetUp>::GetInstance()->aiDelaySpread_);
      time->UnregistTimeUpdate(this);  // never twice in the step list
      time->RegistTimeUpdate(this);
      break;
    case eSubjectTimeUp:
      // A role that has jumped has already left eSubjectAnswering and keeps its state here, so its
      // jump can finish.
      if (GetState() == eSubjectAnswering) {
        SetState(eSubjectIdle);
        time->UnregistTimeUpdate(this);
      }
      break;
    default:
      Role::OnSubjectStateChange(state);
      break;
  }
}

bool AIRole::Step(float seconds) {
  if (GetState() != eSubjectAnswering) return true;
  countdown_ -= seconds;
  if (countdown_ > 0) return true;
  BattleScene* scene = GetScene();
  if (scene == nullptr) {
    MySingleton<MyDebug>::GetInstance()->Error(eResultMissing, "AIRole::update can't find battle scene");
    return false;
  }
  const bool correct =
      MatchRules::DrawCorrect(hitRate_, MySingleton<MySetUp>::GetInstance()->aiHitRateSpread_);
  // D is true when left is the right side. With D false, a correct draw gives right and a wrong
  // draw gives left.
  const bool answerLeft = scene->GetCurrentQuestion()->D == correct;
  Answer(answerLeft ? eRolePosLeft : eRolePosRight);
  return false;
}
