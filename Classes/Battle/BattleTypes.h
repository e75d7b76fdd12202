// The enumerations of a match: question states, pad positions, the lit pad and the outcome.
#pragma once

#include <cstdint>

// The question state of the scene, and each role's own copy of it (7 = nothing pending).
enum SubjectStateType : int32_t {
  eSubjectNone = 0,
  eSubjectPrepare = 1,
  eSubjectAnswering = 2,
  eSubjectTimeUp = 3,
  eSubjectReveal = 4,
  eSubjectShowResult = 5,
  eSubjectEnd = 6,
  eSubjectIdle = 7,
};

// Where a figure stands: the middle lane start, or one of the two answer pads.
enum RolePosType : int32_t {
  eRolePosMiddle = 0,
  eRolePosLeft = 1,
  eRolePosRight = 2,
};

// The pad that holds the right answer when the statement is revealed.
enum HighLightPos : int32_t {
  eHighLightLeft = 0,
  eHighLightRight = 1,
};

enum WinLoseType : int32_t {
  eWin = 0,
  eLose = 1,
};
