// MySetUp: tuning values and the role animation-name table.
#include "Base/MySetUp.h"

namespace {
// Holds the fixed tuning values and answers which animation a role plays for a move between
// positions. The constructor spreads the compact entry list into a three-dimensional array of
// names, and both lookups read that array, the flat one by splitting its index first. Combinations
// without an entry stay null, so callers must be ready for a null name.
enum Pos { kMiddle = 0, kLeft = 1, kRight = 2 };

// One row of the list; the three numbers are used directly as array indexes, so they must stay
// below kPositions, kPositions and kActions.
struct AnimEntry {
  int target;
  int previous;
  int action;
  const char* name;
};

// Which animation a role plays to reach `target` from `previous` showing `action`
// (0 stand, 1 right answer, 2 wrong answer, 3 match won, 4 jump, 5 quick jump, 6 match lost).
constexpr AnimEntry kAnimTable[] = {
    {kMiddle, kMiddle, 0, "Stand"},      {kMiddle, kMiddle, 2, "Lose"},
    {kMiddle, kMiddle, 6, "LoseMiddle"}, {kLeft, kMiddle, 4, "JumpL"},
    {kLeft, kMiddle, 5, "FunnyJumpL"},   {kLeft, kLeft, 0, "StandL"},
    {kLeft, kLeft, 1, "LWin"},           {kLeft, kLeft, 2, "LLose"},
    {kLeft, kLeft, 3, "StageWinL"},      {kLeft, kLeft, 4, "LJumpStand"},
    {kLeft, kLeft, 5, "LJumpStand"},     {kLeft, kLeft, 6, "StageLoseL"},
    {kLeft, kRight, 4, "BJumpL"},        {kLeft, kRight, 5, "FunnyBJumpL"},
    {kRight, kMiddle, 4, "JumpR"},       {kRight, kMiddle, 5, "FunnyJumpR"},
    {kRight, kLeft, 4, "BJumpR"},        {kRight, kLeft, 5, "FunnyBJumpR"},
    {kRight, kRight, 0, "StandR"},       {kRight, kRight, 1, "RWin"},
    {kRight, kRight, 2, "RLose"},        {kRight, kRight, 3, "StageWinR"},
    {kRight, kRight, 4, "RJumpStand"},   {kRight, kRight, 5, "RJumpStand"},
    {kRight, kRight, 6, "StageLoseR"},
};
}  // namespace

MySetUp::MySetUp()
    : frameInterval_(1.0f / 60.0f),
      roleAnimNames_{},
      enemyLevelRange_(2),
      baseAnswerScore_(200),
      quickAnswerThreshold_(0.5f),
      aiDelaySpread_(0.2f),
      aiHitRateSpread_(0.2f),
      startMoney_(100) {
  // The array was cleared to null in the initialiser list, so only listed combinations get a name.
  // If two entries had the same three numbers, the later one would win.
  for (const AnimEntry& e : kAnimTable) roleAnimNames_[e.target][e.previous][e.action] = e.name;
}

const char* MySetUp::GetRoleAnimName(int target, int previous, int action) const {
  if (target < 0 || target >= kPositions || previous < 0 || previous >= kPositions || action < 0 ||
      action >= kActions)
    return nullptr;
  return roleAnimNames_[target][previous][action];
}

const char* MySetUp::GetRoleAnimName(int index) const {
  // Checked before the split, because (index / 8) % 4 would fold a too large index back into
  // range.
  if (index < 0 || index >= kPositions * kPositions * kActions) return nullptr;
  // 32 is kPositions × kActions and 8 is kActions, so these numbers must change with them. Index
  // 77 gives target 2, previous 1 and action 5, which is "FunnyBJumpR".
  return GetRoleAnimName(index / 32, (index / 8) % 4, index % 8);
}
