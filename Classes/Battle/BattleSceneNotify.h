// BattleSceneNotify: what the battle scene tells every participant when the question state changes.
#pragma once

#include "Battle/BattleTypes.h"

class BattleSceneNotify {
 public:
  virtual ~BattleSceneNotify() = default;
  virtual void OnSubjectStateChange(SubjectStateType state) = 0;
};
