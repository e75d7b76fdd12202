// The checks of the content linter by section; each adds its findings to `out`. The table
// managers are loaded from the content root before any runs.
#pragma once

#include <string>

#include "contentlint/LintRows.h"

namespace contentlint {

// TableChecks.cpp: the stage, skill, player level, achievement, mission, maintenance, text,
// notice and sound tables, and the rows the code needs of them.
void CheckStages(Findings& out);
void CheckSkills(Findings& out);
void CheckLevels(Findings& out);
void CheckAchievements(Findings& out);
void CheckMissions(Findings& out);
void CheckMaintenance(Findings& out);
void CheckTexts(Findings& out);
void CheckNotices(Findings& out);
void CheckSounds(const std::string& root, Findings& out);

// LayoutChecks.cpp: the role table and its figures, the nodes and animations the code needs
// of the layouts, every layout file and the files the preload table names.
void CheckRoles(const std::string& root, Findings& out);
void CheckLayoutNeeds(const std::string& root, Findings& out);
void CheckLayouts(const std::string& root, Findings& out);

// BankChecks.cpp: the subject and statement tables against the stages that draw them.
void CheckBank(Findings& out);

// WritingChecks.cpp: how the bank is written: statements a subject, answer balance, lengths,
// and statements or titles said twice.
void CheckWriting(Findings& out);

}  // namespace contentlint
