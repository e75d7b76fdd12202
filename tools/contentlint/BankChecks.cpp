// The checks of the question bank: the subject and statement tables, the order in which
// statements link to their subjects and groups, and enough statements for every stage.
#include <algorithm>
#include <map>
#include <set>

#include "Base/MySingleton.h"
#include "Data/MyStageDataMgr.h"
#include "Data/MySubjectDataMgr.h"
#include "contentlint/Checks.h"

namespace contentlint {

namespace {

// Checks the question bank from two sides: the raw rows, which still show wrong types and the
// file's order, and the loaded managers, which show what a stage can draw. CheckBank runs the row
// checks first, then works out the most statements asked of each subject and compares that with
// what the subject has. Both managers must be loaded beforehand. Problems go to the findings list
// and the checks carry on, except that an empty bank ends them early.
constexpr Field kSubjectFields[] = {{"SubjectID", Kind::kU32},        {"SubjectSort", Kind::kI32},
                                    {"SubjectContents", Kind::kText}, {"QuestionKey_1", Kind::kText},
                                    {"QuestionKey_0", Kind::kText},   {"SubjectLevel", Kind::kU16}};
constexpr Field kQuestionFields[] = {
    {"A", Kind::kU32}, {"B", Kind::kU8}, {"C", Kind::kText}, {"D", Kind::kFlag}, {"E", Kind::kFlag}};

// The statements in file order, as linking sees them: statements of a missing subject, group
// numbers that fall within a subject, and subjects whose statements come in two stretches.
void CheckStatementOrder(const MySubjectDataMgr& bank, Findings& out) {
  const char* path = MySubjectDataMgr::kQuestionPath;
  CheckMembers(path, kQuestionFields, out);
  const DataReader<QuestionData> reader(path);
  std::set<uint32_t> finished;
  uint32_t current = 0;
  // False at the start, so the first row opens a subject even if its number equals the initial 0.
  bool inSubject = false;
  uint8_t group = 0;
  std::map<std::pair<uint32_t, uint8_t>, uint32_t> leads;
  for (uint32_t position = 0; position < reader.GetCount(); ++position) {
    const QuestionData& question = reader.Rows()[position];
    if (question.C.empty()) out.Add("%s[%u]: the statement has no text", path, position);
    // Rows of a missing subject come through here each time, so each one is reported, not just the
    // first of a stretch.
    if (!inSubject || question.A != current) {
      // The stretch that ends is recorded before the new subject is looked up. With subjects 1, 1,
      // 2, 1 the last row finds 1 already finished and is reported.
      if (inSubject) finished.insert(current);
      inSubject = bank.GetSubjects().count(question.A) != 0;
      current = question.A;
      group = 0;
      if (!inSubject) {
        out.Add("%s[%u]: subject %u does not exist; the statement is dropped", path, position, question.A);
        continue;
      }
      if (finished.count(current) != 0) {
        out.Add("%s[%u]: subject %u's statements resume after other subjects'", path, position, current);
      }
    }
    if (question.B == 0) out.Add("%s[%u]: group 0; groups start at 1", path, position);
    if (question.B < group) {
      out.Add("%s[%u]: group %u comes after group %u in subject %u", path, position, question.B, group,
              current);
    }
    group = question.B;
    // Counted per subject and group over the whole file; testing for exactly 2 gives one finding
    // however many leads follow.
    if (question.E && ++leads[{question.A, question.B}] == 2) {
      out.Add("%s[%u]: a second lead statement in group %u of subject %u; only one opens the run", path,
              position, question.B, question.A);
    }
  }
}

}  // namespace

void CheckBank(Findings& out) {
  const char* path = MySubjectDataMgr::kSubjectPath;
  CheckTable<SubjectData>(
      path, kSubjectFields, [](const SubjectData& row) { return row.SubjectID; },
      [](const SubjectData& row) { return Text("SubjectID %u", row.SubjectID); }, out);
  const MySubjectDataMgr& bank = *MySingleton<MySubjectDataMgr>::GetInstance();
  CheckStatementOrder(bank, out);
  const auto& byLevel = bank.GetSubjectsByLevel();
  for (const SubjectData* subject : byLevel) {
    if (subject->SubjectLevel == 0)
      out.Add("%s: subject %u has level 0; levels start at 1", path, subject->SubjectID);
  }
  const auto& stages = MySingleton<MyStageDataMgr>::GetInstance()->GetRows();
  if (byLevel.empty()) {
    if (!stages.empty()) out.Add("%s: there are no subjects; no match can be played", path);
    return;
  }
  // The statements each subject must have: the most any stage that can draw it asks for.
  std::map<const SubjectData*, std::pair<int, uint16_t>> needs;
  for (const auto& [id, stage] : stages) {
    // The counts are cumulative by level: subjects of levels 1, 1 and 3 give 2 for stages 1 and 2,
    // and 3 from stage 3 on. The minimum keeps a stage above the top level inside the table.
    const int32_t n = bank.GetLevelCounts()[std::min(id, bank.GetTopLevel())];
    if (n == 0) {
      out.Add("%s: stage %u is below every subject's level; it always draws subject %u", path, id,
              byLevel.front()->SubjectID);
    }
    // With a count of 0 the first subject is still drawn, so it takes on that stage's need.
    for (int32_t i = 0; i < std::max(n, 1); ++i) {
      auto& need = needs[byLevel[static_cast<size_t>(i)]];
      // Strictly greater, so on a tie the stage met first is the one named.
      if (stage->Level_QuestionNB > need.first) need = {stage->Level_QuestionNB, id};
    }
  }
  for (const SubjectData* subject : byLevel) {
    const auto need = needs.find(subject);
    const size_t have = subject->GetStatementCount();
    if (need == needs.end()) {
      out.Add("%s: no stage draws subject %u (level %u)", path, subject->SubjectID, subject->SubjectLevel);
    } else if (have < static_cast<size_t>(need->second.first)) {
      out.Add("%s: subject %u has %zu statements; stage %u asks %d", path, subject->SubjectID, have,
              need->second.second, need->second.first);
    }
  }
}

}  // namespace contentlint
