// ControlRole.
#include "Battle/ControlRole.h"

#include "Base/MySetUp.h"
#include "Base/MySingleton.h"
#include "Base/WidgetFinder.h"
#include "Battle/MatchRules.h"
#include "Battle/RoleFigure.h"
#include "Data/MyRoleDataMgr.h"
#include "Data/QuestionData.h"
#include "Engine/scene/Sprite.h"
#include "Keep/MyRoleKeep.h"
#include "PreMgr/MyControlMgr.h"
#include "Scene/BattleScene.h"

namespace {
// Builds the player's own figure from the saved profile and turns left and right controls into
// answers. An answer made while the question is open shows its result animation at once; at the
// reveal, Result judges the role and plays the animation only for a player who has no answer time.
constexpr const char* kBody = "Body";
constexpr const char* kPose = "Pose";
constexpr const char* kYouTag = "Resources/UI/Match/YouTag.png";
constexpr float kYouTagScale = 1.4f;  // the figure itself is drawn at half size or less
constexpr float kYouTagGap = 34;      // figure units above the head
}  // namespace

// Points per answer are worked out once here, from the base score and the profile's bonus, and
// handed to the new role.
ControlRole* ControlRole::Create() {
  MyRoleKeep* profile = MySingleton<MyRoleKeep>::GetInstance();
  const RoleData* row = MySingleton<MyRoleDataMgr>::GetInstance()->GetData(profile->GetRoleID());
  const int32_t points = MatchRules::PointsPerAnswer(MySingleton<MySetUp>::GetInstance()->baseAnswerScore_,
                                                     profile->GetScoreBonus());
  return vx::CreateNode<ControlRole>(profile->GetName(), row, points);
}

bool ControlRole::Init() {
  // The base is initialised first; if it fails, neither the control listener nor the tag is added.
  if (!Role::Init()) return false;
  RegistEventControlUpdate();
  AddYouTag();
  return true;
}

// Opponents may wear the same role as the player: a tag above the head tells the player's own
// figure apart. It rides on the moving body, so it follows every jump.
void ControlRole::AddYouTag() {
  RoleFigure* figure = GetFigure();
  vx::Node* body = WidgetFinder::FindNamed(figure, kBody);
  // Without a body node the tag hangs on the figure itself, so it still shows.
  if (body == nullptr) body = figure;
  vx::Sprite* tag = vx::Sprite::Create(kYouTag);
  if (tag == nullptr) return;
  const vx::Node* pose = WidgetFinder::FindNamed(figure, kPose);
  // This is the part of the pose above its anchor: height 200 with anchor y 0.25 gives 150, and
  // the tag sits at 184. With no pose it sits at 34.
  const float head = pose != nullptr ? pose->GetContentSize().height * (1 - pose->GetAnchorPoint().y) : 0;
  tag->SetScale(kYouTagScale);
  tag->SetPosition(0, head + kYouTagGap);
  body->AddChild(tag);
}

void ControlRole::Result(RolePosType rightSide) {
  if (GetState() != eSubjectReveal) return;
  // Read before Judge runs, so the test uses the answer time as it stood at the reveal.
  const bool noJump = GetAnswerTime() <= 0;
  Judge(rightSide);
  // A player who jumped got the animation from OnEventControlUpdate, so playing it here too would
  // show it twice.
  if (noJump && GetScene() != nullptr)
    GetScene()->ShowQuestionResultAnim(GetStanding() == rightSide, true, GetLastGain());
}

void ControlRole::OnEventControlUpdate(vx::EventCustom* event) {
  if (GetState() != eSubjectAnswering || event == nullptr || event->GetUserData() == nullptr) return;
  // The payload belongs to the sender and is valid only during the event, so the value is copied
  // out.
  const int32_t control = *static_cast<const int32_t*>(event->GetUserData());
  if (control != eControlLeft && control != eControlRight) return;
  const RolePosType side = control == eControlLeft ? eRolePosLeft : eRolePosRight;
  Answer(side);
  BattleScene* scene = GetScene();
  if (scene == nullptr) return;
  const int32_t gain = MatchRules::AnswerGain(GetPointsPerAnswer(), GetAnswerTime());
  // D true makes the left pad the right one. With D false, a jump to the right counts as correct.
  const bool leftIsRight = scene->GetCurrentQuestion()->D;
  scene->ShowQuestionResultAnim(side == eRolePosLeft ? leftIsRight : !leftIsRight, false, gain);
}
