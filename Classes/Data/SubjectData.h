// SubjectData: one subject of "Data/Subject.json" with its statements in groups, and the
// statements drawn for the current match.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Data/QuestionData.h"

template <typename Row>
class JsonRow;

class SubjectData {
 public:
  // A group lists statements that the bank (or whoever built the subject) keeps alive.
  using Group = std::vector<const QuestionData*>;

  SubjectData() = default;
  explicit SubjectData(const JsonRow<SubjectData>& row);
  // The members a row reads.
  static constexpr std::array<std::string_view, 6> kColumns = {
      "SubjectID", "SubjectSort", "SubjectContents", "QuestionKey_1", "QuestionKey_0", "SubjectLevel"};
  SubjectData(const SubjectData&) = delete;
  SubjectData& operator=(const SubjectData&) = delete;
  SubjectData(SubjectData&&) = default;
  SubjectData& operator=(SubjectData&&) = default;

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
  void StartGroup(const QuestionData* first);
  void Append(const QuestionData* question);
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
