// SubjectData: one subject of "Data/Subject.json" with its statements in groups, and the
// statements drawn for the current match.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Data/QuestionData.h"

class JsonRow;

class SubjectData {
 public:
  using Group = std::vector<std::unique_ptr<QuestionData>>;

  SubjectData() = default;
  explicit SubjectData(const JsonRow& row);
  SubjectData(const SubjectData&) = delete;
  SubjectData& operator=(const SubjectData&) = delete;

  // Refills the drawn list: the groups in random order, from each a run of random length that
  // starts at the group's lead statement (or its first after shuffling), until `count` are
  // drawn; when the runs give fewer, the statements left out are appended. Never repeats a
  // statement; the list holds fewer than `count` only when the subject has fewer.
  void RandomQuestion(int32_t count);

  // The drawn list. Past its end GetQuestion gives an empty statement, never null.
  const std::vector<const QuestionData*>& GetQuestionList() const { return drawn_; }
  const QuestionData* GetQuestion(size_t position) const;

  const std::vector<Group>& GetGroups() const { return groups_; }
  // A new group at the end, holding `first`; Append adds to the last group.
  void StartGroup(std::unique_ptr<QuestionData> first);
  void Append(std::unique_ptr<QuestionData> question);
  size_t GetStatementCount() const { return statements_; }

  uint32_t SubjectID = 0;
  int32_t SubjectSort = 0;      // category; kept as read
  std::string SubjectContents;  // shown above the statements for the whole match
  std::string QuestionKey_1;    // answer 1, the left pad
  std::string QuestionKey_0;    // answer 0, the right pad
  uint16_t SubjectLevel = 0;    // a stage offers the subjects whose level is at most its LevelID

 private:
  std::vector<Group> groups_;
  std::vector<const QuestionData*> drawn_;
  size_t statements_ = 0;
};
