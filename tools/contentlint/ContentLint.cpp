// The content linter. Each table is read twice through the game's code: once row by row with
// its raw members, to see what the game would silently read as 0 or drop (wrong types, values
// cut to their field, duplicate keys), and once through its manager, to check the tables as
// the game will see them.
//
// Sections:
//   LintRows.{h,cpp}   the findings list and the raw row checks every table goes through
//   TableChecks.cpp    stages, skills, player levels, achievements, missions, maintenance,
//                      texts, notices and sounds
//   LayoutChecks.cpp   roles and their figures, the layouts' nodes and animations, every
//                      layout file, the preload table
//   BankChecks.cpp     the question bank: subjects, statements, and the stages that draw them
//   WritingChecks.cpp  how the bank is written: statements a subject, answer balance, lengths,
//                      statements and titles said twice
//   Checks.h           the checks of each section, called in order below
#include "contentlint/ContentLint.h"

#include "Base/MySingleton.h"
#include "Data/MyAchieveDataMgr.h"
#include "Data/MyAudioDataMgr.h"
#include "Data/MyLevelDataMgr.h"
#include "Data/MyMaintainDataMgr.h"
#include "Data/MyMissionDataMgr.h"
#include "Data/MyMsgDataMgr.h"
#include "Data/MyNotifyDataMgr.h"
#include "Data/MyRoleDataMgr.h"
#include "Data/MySkillDataMgr.h"
#include "Data/MyStageDataMgr.h"
#include "Data/MySubjectDataMgr.h"
#include "Engine/assets/FileUtils.h"
#include "contentlint/Checks.h"

std::vector<std::string> ContentLint::Run(const std::string& root) {
  vx::FileUtils& files = vx::FileUtils::Get();
  const std::vector<std::string> savedPaths = files.GetSearchPaths();
  files.SetSearchPaths({root});

  // Load every table as the game does, in the loading scene's order.
  MySingleton<MySubjectDataMgr>::GetInstance()->InitData();
  MySingleton<MyStageDataMgr>::GetInstance()->InitData();
  MySingleton<MyRoleDataMgr>::GetInstance()->InitData();
  MySingleton<MySkillDataMgr>::GetInstance()->InitData();
  MySingleton<MyLevelDataMgr>::GetInstance()->InitData();
  MySingleton<MyAchieveDataMgr>::GetInstance()->InitData();
  MySingleton<MyMsgDataMgr>::GetInstance()->InitData();
  MySingleton<MyMaintainDataMgr>::GetInstance()->InitData();
  MySingleton<MyAudioDataMgr>::GetInstance()->InitData();
  MySingleton<MyNotifyDataMgr>::GetInstance()->InitData();
  MySingleton<MyMissionDataMgr>::GetInstance()->InitData();

  // The checks are found by argument lookup on the findings list.
  contentlint::Findings out;
  CheckStages(out);
  CheckRoles(root, out);
  CheckLayoutNeeds(root, out);
  CheckSkills(out);
  CheckLevels(out);
  CheckAchievements(out);
  CheckMissions(out);
  CheckMaintenance(out);
  CheckTexts(out);
  CheckNotices(out);
  CheckSounds(root, out);
  CheckBank(out);
  CheckWriting(out);
  CheckLayouts(root, out);

  files.SetSearchPaths(savedPaths);
  return out.Take();
}
