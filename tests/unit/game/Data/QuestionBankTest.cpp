// The question bank: level index, linking statements into groups, and the draws.
#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Base/MySingleton.h"
#include "Data/MySubjectDataMgr.h"
#include "DataTestSupport.h"

using datatest::Fixture;
using datatest::LogLines;
using datatest::UseContent;

namespace {

MySubjectDataMgr* LoadBank(const char* fixture) {
  UseContent content(Fixture(fixture));
  MySubjectDataMgr* bank = MySingleton<MySubjectDataMgr>::GetInstance();
  bank->InitData();
  return bank;
}

std::vector<std::string> Texts(const SubjectData::Group& group) {
  std::vector<std::string> texts;
  for (const auto& question : group) texts.push_back(question->C);
  return texts;
}

// Statements of the subjects built in code; a deque keeps them in place as it grows.
const QuestionData* Statement(const std::string& text, bool lead = false) {
  static std::deque<QuestionData> statements;
  QuestionData& question = statements.emplace_back();
  question.C = text;
  question.E = lead;
  return &question;
}

// A subject built in code: groups of the given sizes; statement "g.i" is statement i of group g,
// and group g's lead (if any) is statement leads[g].
void Build(SubjectData& subject, const std::vector<int>& sizes, const std::map<int, int>& leads = {}) {
  for (size_t g = 0; g < sizes.size(); ++g) {
    for (int i = 0; i < sizes[g]; ++i) {
      const auto lead = leads.find(static_cast<int>(g));
      const QuestionData* question =
          Statement(std::to_string(g) + "." + std::to_string(i), lead != leads.end() && lead->second == i);
      if (i == 0)
        subject.StartGroup(question);
      else
        subject.Append(question);
    }
  }
}

int GroupOf(const QuestionData* question) {
  return std::stoi(question->C);
}

}  // namespace

TEST(QuestionBank, LevelCountsAndWhichSubjectsAStageDraws) {
  MySubjectDataMgr* bank = LoadBank("bank");
  EXPECT_EQ(bank->GetTopLevel(), 5);
  EXPECT_EQ(bank->GetLevelCounts(), (std::vector<int32_t>{0, 2, 3, 3, 3, 4}));
  // The replaced subject 20 (level 9) is gone from the level list, not just from the index.
  ASSERT_EQ(bank->GetSubjectsByLevel().size(), 4u);
  EXPECT_EQ(bank->GetData(20)->SubjectContents, "Also level one");

  struct Case {
    uint16_t stage;
    std::set<uint32_t> subjects;
  };
  const Case cases[] = {{3, {10, 20, 30}}, {9, {10, 20, 30, 40}}, {1, {10, 20}}, {0, {10}}};
  for (const Case& c : cases) {
    std::set<uint32_t> drawn;
    for (int i = 0; i < 200; ++i) drawn.insert(bank->GetRandomSubject(c.stage, 1)->SubjectID);
    EXPECT_EQ(drawn, c.subjects) << "stage " << c.stage;
  }
}

TEST(QuestionBank, LinksStatementsIntoGroups) {
  MySingleton<MySubjectDataMgr>::GetInstance();
  LogLines log;
  MySubjectDataMgr* bank = LoadBank("bank");
  // "B" values 1, 1, 2, 1 make three groups and one out-of-order line.
  const auto& groups = bank->GetData(10)->GetGroups();
  ASSERT_EQ(groups.size(), 3u);
  EXPECT_EQ(Texts(groups[0]), (std::vector<std::string>{"s10 a", "s10 b"}));
  EXPECT_EQ(Texts(groups[1]), (std::vector<std::string>{"s10 c"}));
  EXPECT_EQ(Texts(groups[2]), (std::vector<std::string>{"s10 d"}));
  EXPECT_EQ(log.Count("MySubjectDataMgr::InitData ucType unOrder"), 1);
  // A subject whose statements come in two stretches gets the groups of both; the statement
  // of a missing subject is dropped.
  EXPECT_EQ(bank->GetData(20)->GetGroups().size(), 2u);
  EXPECT_EQ(bank->GetData(20)->GetStatementCount(), 2u);
  EXPECT_EQ(bank->GetData(99)->SubjectID, 0u);
  EXPECT_EQ(bank->GetData(40)->GetStatementCount(), 0u);
}

TEST(QuestionBank, AnEmptyBankDrawsTheEmptySubject) {
  MySingleton<MySubjectDataMgr>::GetInstance();
  LogLines log;
  MySubjectDataMgr* bank = LoadBank("object_root");
  EXPECT_EQ(bank->GetLevelCounts(), std::vector<int32_t>{0});
  SubjectData* subject = bank->GetRandomSubject(3, 5);
  EXPECT_EQ(subject->SubjectID, 0u);
  EXPECT_TRUE(subject->GetQuestionList().empty());
  // Reading past the drawn list gives an empty statement, never null.
  ASSERT_NE(subject->GetQuestion(0), nullptr);
  EXPECT_EQ(subject->GetQuestion(0)->C, "");
  EXPECT_EQ(log.Count("DataReader parse Data/Subject.json error 1"), 1);
  EXPECT_EQ(log.Count("DataReader parse Data/Question.json error 1"), 1);
}

TEST(SubjectDraw, RunsStartAtTheLeadAndNeverRepeat) {
  SubjectData subject;
  // Group 0: three statements, none a lead. Group 1: four statements, statement 2 the lead.
  // Group 2: a single statement.
  Build(subject, {3, 4, 1}, {{1, 2}});
  std::set<size_t> runLengths;
  for (int draw = 0; draw < 300; ++draw) {
    subject.RandomQuestion(100);
    const auto& list = subject.GetQuestionList();
    // Asking for more than the subject has: every statement, once.
    ASSERT_EQ(list.size(), 8u);
    std::set<const QuestionData*> unique(list.begin(), list.end());
    EXPECT_EQ(unique.size(), 8u);

    // Asking for one: the draw stops after the first group's run.
    subject.RandomQuestion(1);
    const auto& runs = subject.GetQuestionList();
    ASSERT_FALSE(runs.empty());
    const int group = GroupOf(runs.front());
    for (const QuestionData* question : runs) EXPECT_EQ(GroupOf(question), group);
    if (group == 1) {
      EXPECT_EQ(runs.front()->C, "1.2");
    } else if (group == 2) {
      EXPECT_EQ(runs.size(), 1u);
    } else {
      runLengths.insert(runs.size());
    }
  }
  // A group of three gives runs of 1 to 3.
  EXPECT_EQ(runLengths, (std::set<size_t>{1, 2, 3}));
}

TEST(SubjectDraw, LeftoversAreAppendedWhenTheRunsFallShort) {
  SubjectData subject;
  Build(subject, {3, 2});
  bool sawShortRuns = false;
  for (int draw = 0; draw < 200; ++draw) {
    subject.RandomQuestion(5);
    const auto& list = subject.GetQuestionList();
    ASSERT_EQ(list.size(), 5u);
    // The runs come first: one group's run, then the other's, then what they left out.
    size_t runs = 1;
    while (runs < list.size() && GroupOf(list[runs]) == GroupOf(list[0])) ++runs;
    if (runs < 3 || list.size() - runs > 2) sawShortRuns = true;
    std::set<const QuestionData*> unique(list.begin(), list.end());
    EXPECT_EQ(unique.size(), 5u);
  }
  EXPECT_TRUE(sawShortRuns);
}

TEST(SubjectDraw, SingleStatementGroupsAlwaysContribute) {
  SubjectData subject;
  Build(subject, {1, 1, 1, 1});
  subject.RandomQuestion(3);
  // Each group gives its one statement until the count is reached.
  EXPECT_EQ(subject.GetQuestionList().size(), 3u);
  subject.RandomQuestion(0);
  EXPECT_EQ(subject.GetQuestionList().size(), 1u);
}
