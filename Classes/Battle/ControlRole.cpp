// ControlRole.
#include "Battle/ControlRole.h"

#include "Base/MySetUp.h"
#include "Base/MySingleton.h"
#include "Battle/MatchRules.h"
#include "Data/MyRoleDataMgr.h"
#include "Data/QuestionData.h"
#include "Keep/MyRoleKeep.h"
#include "PreMgr/MyControlMgr.h"
#include "Scene/BattleScene.h"

// Turns the player's touches into answers. A control event during eSubjectAnswering jumps and
// shows the feedback at once, while Result() adds the score later through Judge() and shows
// feedback itself only if there was no jump. Both paths rely on the answer time, which Role clears
// at eSubjectPrepare and sets in Answer().
ControlRole* ControlRole::Create() {
  MyRoleKeep* profile = MySingleton<MyRoleKeep>::GetInstance();
  const RoleData* row = MySingleton<MyRoleDataMgr>::GetInstance()->GetData(profile->GetRoleID());
  const int32_t points = MatchRules::PointsPerAnswer(MySingleton<MySetUp>::GetInstance()->baseAnswerScore_,
                                                     profile->GetScoreBonus());
  return vx::CreateNode<ControlRole>(profile->GetName(), row, points);
}

bool ControlRole::Init() {
  if (!Role::Init()) return false;
  RegistEventControlUpdate();
  return true;
}

void ControlRole::Result(RolePosType rightSide) {
  if (GetState() != eSubjectReveal) return;
  // Zero is what eSubjectPrepare leaves behind, so it stands for a statement without a jump.
  const bool noJump = GetAnswerTime() <= 0;
  Judge(rightSide);
  if (noJump && GetScene() != nullptr)
    GetScene()->ShowQuestionResultAnim(GetStanding() == rightSide, true, GetLastGain());
}

void ControlRole::OnEventControlUpdate(vx::EventCustom* event) {
  // Answer() moves the state on, so a second touch for the same statement ends here.
  if (GetState() != eSubjectAnswering || event == nullptr || event->GetUserData() == nullptr) return;
  const int32_t control = *static_cast<const int32_t*>(event->GetUserData());
  if (control != eControlLeft && control != eControlRight) return;
  const RolePosType side = control == eControlLeft ? eRolePosLeft : eRolePosRight;
  Answer(side);
  BattleScene* scene = GetScene();
  if (scene == nullptr) return;
  // Same formula and inputs as Judge(), so the figure shown matches the points added later for a
  // right answer; the total is untouched here.
  const int32_t gain = MatchRules::AnswerGain(GetPointsPerAnswer(), GetAnswerTime());
  const bool leftIsRight = scene->GetCurrentQuestion()->D;
  scene->ShowQuestionResultAnim(side == eRolePosLeft ? leftIsRight : !leftIsRight, false, gain);
}
