// MySubjectDataMgr: the question bank. Holds the subjects of "Data/Subject.json" with the
// statements of "Data/Question.json" linked into their groups, indexes the subjects by
// difficulty level and draws a subject and its statements for a stage.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "Base/Singletonable.h"
#include "Data/SubjectData.h"

class MySubjectDataMgr : public Singletonable {
 public:
  static constexpr const char* kSubjectPath = "Data/Subject.json";
  static constexpr const char* kQuestionPath = "Data/Question.json";

  MySubjectDataMgr() { InitData(); }
  void InitData();
  void ClearData();
  void Destroy() override { ClearData(); }

  SubjectData* GetData(uint32_t id);
  SubjectData* TryGetData(uint32_t id) { return GetData(id); }

  // One of the subjects whose level is at most `level`, each equally likely (the lowest-level
  // subject when none is), with its drawn list refilled for `count` statements. With an empty
  // bank it is the default subject, whose drawn list is empty.
  SubjectData* GetRandomSubject(uint16_t level, uint8_t count);

  const std::map<uint32_t, SubjectData*>& GetSubjects() const { return subjects_; }
  const std::vector<SubjectData*>& GetSubjectsByLevel() const { return byLevel_; }
  uint16_t GetTopLevel() const { return topLevel_; }
  // Entry k is the number of subjects whose level is at most k; entry 0 is 0.
  const std::vector<int32_t>& GetLevelCounts() const { return levelCounts_; }

 private:
  void InitData_SortByLV();
  void InitData_LinkQuestion();

  // The rows as read, each file's in one block; the index, the by-level list and the groups
  // point into them. A subject a later duplicate replaced stays in its block, unreachable.
  std::vector<SubjectData> subjectRows_;
  std::vector<QuestionData> statementRows_;
  std::map<uint32_t, SubjectData*> subjects_;
  SubjectData default_;
  std::vector<SubjectData*> byLevel_;
  uint16_t topLevel_ = 0;
  std::vector<int32_t> levelCounts_ = {0};
};
