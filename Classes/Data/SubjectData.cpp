// Reading a subject row and drawing its statements for a match. Every draw uses lrand48 so
// that a seeded game repeats its matches.
#include "Data/SubjectData.h"

#include <cstdlib>
#include <utility>

#include "Data/JsonRow.h"

namespace {

// Keeps borrowed statement pointers in groups and draws a match's list from them. StartGroup and
// Append fill the groups while the bank links its rows; RandomQuestion then reorders those groups
// in place, and GetQuestion reads the result until the next draw.
const QuestionData kNoQuestion;

// Draws j in 0..i for i = 1 .. n-1 and swaps, as every shuffle of the bank does.
template <typename T>
void Shuffle(std::vector<T>& items) {
  for (size_t i = 1; i < items.size(); ++i) {
    // The + 1 lets an item keep its place; without it some orders could never come up.
    const size_t j = static_cast<size_t>(lrand48()) % (i + 1);
    std::swap(items[i], items[j]);
  }
}

}  // namespace

SubjectData::SubjectData(const JsonRow<SubjectData>& row)
    : SubjectID(static_cast<uint32_t>(row.Int<"SubjectID">())),
      SubjectSort(static_cast<int32_t>(row.Int<"SubjectSort">())),
      SubjectContents(row.String<"SubjectContents">()),
      QuestionKey_1(row.String<"QuestionKey_1">()),
      QuestionKey_0(row.String<"QuestionKey_0">()),
      SubjectLevel(static_cast<uint16_t>(row.Int<"SubjectLevel">())) {}

void SubjectData::StartGroup(const QuestionData* first) {
  groups_.emplace_back();
  Append(first);
}

void SubjectData::Append(const QuestionData* question) {
  // Lets Append work before StartGroup has opened a group.
  if (groups_.empty()) groups_.emplace_back();
  groups_.back().push_back(question);
  ++statements_;
}

void SubjectData::RandomQuestion(int32_t count) {
  drawn_.clear();
  std::vector<const QuestionData*> leftovers;
  const size_t wanted = count > 0 ? static_cast<size_t>(count) : 0;

  Shuffle(groups_);
  for (Group& group : groups_) {
    if (group.size() == 1) {
      drawn_.push_back(group.front());
    } else if (!group.empty()) {
      Shuffle(group);
      size_t start = 0;
      while (start < group.size() && !group[start]->E) ++start;
      if (start == group.size()) start = 0;
      // From 1 to the group size, so a group gives at least one statement when visited.
      const size_t run = 1 + static_cast<size_t>(lrand48()) % group.size();
      for (size_t step = 0; step < group.size(); ++step) {
        // Wraps past the end: with 4 statements, start 3 and run 2, indexes 3 and 0 are drawn
        // while 1 and 2 are left over.
        const QuestionData* question = group[(start + step) % group.size()];
        (step < run ? drawn_ : leftovers).push_back(question);
      }
    }
    // Tested after a whole group, so the list may end up longer than wanted.
    if (drawn_.size() >= wanted) return;
  }
  drawn_.insert(drawn_.end(), leftovers.begin(), leftovers.end());
}

const QuestionData* SubjectData::GetQuestion(size_t position) const {
  return position < drawn_.size() ? drawn_[position] : &kNoQuestion;
}
