// Loading the skill table.
#include "Data/MySkillDataMgr.h"

void MySkillDataMgr::InitData() {
  LoadRows(kPath);
}
