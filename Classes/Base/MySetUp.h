// MySetUp: the built-in tuning values, fixed at construction.
#pragma once

#include <cstdint>

#include "Base/Singletonable.h"

class MySetUp : public Singletonable {
 public:
  static constexpr int kPositions = 4;  // 0 middle, 1 left, 2 right (3 unused)
  static constexpr int kActions = 8;

  MySetUp();

  // The role animation for (target position, standing position, action); null where none.
  const char* GetRoleAnimName(int target, int previous, int action) const;
  // The same table by flat index target × 32 + previous × 8 + action (0..127).
  const char* GetRoleAnimName(int index) const;

  float frameInterval_;
  const char* roleAnimNames_[kPositions][kPositions][kActions];
  int32_t enemyLevelRange_;
  int32_t baseAnswerScore_;
  float quickAnswerThreshold_;
  float aiDelaySpread_;
  float aiHitRateSpread_;
  int32_t startMoney_;
};
