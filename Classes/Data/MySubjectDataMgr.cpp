// Building the question bank and drawing from it.
#include "Data/MySubjectDataMgr.h"

#include <algorithm>
#include <cstdlib>

#include "Base/MyDebug.h"
#include "Base/MySingleton.h"
#include "Data/DataReader.h"

void MySubjectDataMgr::InitData() {
  ClearData();
  subjectRows_ = DataReader<SubjectData>(kSubjectPath).TakeRows();
  byLevel_.reserve(subjectRows_.size());
  for (SubjectData& subject : subjectRows_) {
    // Files list subjects in ascending order, so the end is the right place to insert.
    SubjectData*& slot = subjects_.try_emplace(subjects_.end(), subject.SubjectID, nullptr)->second;
    // A later subject with the same number replaces the earlier one everywhere, so the
    // by-level list never holds a replaced subject.
    if (slot != nullptr) std::erase(byLevel_, slot);
    slot = &subject;
    byLevel_.push_back(&subject);
  }
  InitData_SortByLV();
  InitData_LinkQuestion();
}

void MySubjectDataMgr::InitData_SortByLV() {
  // A stable sort keeps subjects of equal level in insertion order, so a seeded draw picks the
  // same subject on every run.
  std::stable_sort(byLevel_.begin(), byLevel_.end(), [](const SubjectData* a, const SubjectData* b) {
    return a->SubjectLevel < b->SubjectLevel;
  });
  topLevel_ = byLevel_.empty() ? 0 : byLevel_.back()->SubjectLevel;
  levelCounts_.assign(static_cast<size_t>(topLevel_) + 1, 0);
  if (byLevel_.empty()) return;
  int32_t count = 0;
  size_t level = 1;
  for (const SubjectData* subject : byLevel_) {
    while (level < subject->SubjectLevel) levelCounts_[level++] = count;
    ++count;
  }
  // Subjects of level 0 (outside the range of the field) leave a top level of 0, whose only
  // entry stays 0.
  if (level <= topLevel_) levelCounts_[level] = count;
}

void MySubjectDataMgr::InitData_LinkQuestion() {
  statementRows_ = DataReader<QuestionData>(kQuestionPath).TakeRows();
  SubjectData* current = subjects_.empty() ? nullptr : subjects_.begin()->second;
  bool hasGroup = false;
  uint8_t groupNumber = 0;
  for (const QuestionData& question : statementRows_) {
    if (current == nullptr || question.A != current->SubjectID) {
      hasGroup = false;
      groupNumber = 0;
      const auto it = subjects_.find(question.A);
      current = it == subjects_.end() ? nullptr : it->second;
      if (current == nullptr) continue;
    }
    if (hasGroup && question.B == groupNumber) {
      current->Append(&question);
      continue;
    }
    if (question.B < groupNumber) {
      MySingleton<MyDebug>::GetInstance()->Error(eResultParseTable,
                                                 "MySubjectDataMgr::InitData ucType unOrder");
    }
    groupNumber = question.B;
    hasGroup = true;
    current->StartGroup(&question);
  }
}

void MySubjectDataMgr::ClearData() {
  byLevel_.clear();
  subjects_.clear();
  subjectRows_ = std::vector<SubjectData>();
  statementRows_ = std::vector<QuestionData>();
  topLevel_ = 0;
  levelCounts_.assign(1, 0);
}

SubjectData* MySubjectDataMgr::GetData(uint32_t id) {
  const auto it = subjects_.find(id);
  return it == subjects_.end() ? &default_ : it->second;
}

SubjectData* MySubjectDataMgr::GetRandomSubject(uint16_t level, uint8_t count) {
  SubjectData* subject = &default_;
  if (!byLevel_.empty()) {
    // Levels above the top share its last entry, which keeps the index in range.
    const int32_t n = levelCounts_[std::min(level, topLevel_)];
    const size_t i = n > 0 ? static_cast<size_t>(lrand48() % n) : 0;
    subject = byLevel_[i];
  }
  // The drawn list lives in the subject itself, so drawing the same subject again overwrites the
  // previous draw.
  subject->RandomQuestion(count);
  return subject;
}
