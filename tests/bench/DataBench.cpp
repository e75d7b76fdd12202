// Question bank costs: loading a large generated bank through the game's reader next to a bare
// RapidJSON parse of the same bytes, and one draw of 15 statements from a 1,000-statement subject.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <rapidjson/document.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Base/MySingleton.h"
#include "Data/MySubjectDataMgr.h"
#include "Engine/assets/FileUtils.h"
#include "Engine/base/Log.h"

namespace {

// Compares the game's load path with a plain parse and, separately, times a random draw. The bank
// is generated on first use and kept both as files, which the manager loads through the search
// path, and as strings, which the bare parse reads. The draw needs no files: it fills one subject
// in memory. Generation and set-up stay outside the timed loops.
constexpr int kSubjects = 10000;
constexpr int kStatements = 200000;

// A bank of kSubjects subjects with kStatements statements in groups of five, written once
// per run to a temporary content folder.
class GeneratedBank {
 public:
  static const GeneratedBank& Get() {
    // Built by the first caller and destroyed at normal process exit, when the destructor deletes
    // the folder.
    static const GeneratedBank bank;
    return bank;
  }
  const std::string& Root() const { return root_; }
  const std::string& Subjects() const { return subjects_; }
  const std::string& Statements() const { return statements_; }

 private:
  GeneratedBank()
      : root_((std::filesystem::temp_directory_path() / ("vx_bench_bank_" + std::to_string(getpid())))
                  .string()) {
    std::ostringstream subjects;
    subjects << "[\n";
    for (int id = 1; id <= kSubjects; ++id) {
      subjects << (id > 1 ? ",\n" : "") << "{\"SubjectID\":" << id << ",\"SubjectSort\":" << id % 8
               << ",\"SubjectContents\":\"Generated subject number " << id
               << "\",\"QuestionKey_1\":\"True\",\"QuestionKey_0\":\"False\",\"SubjectLevel\":" << 1 + id % 10
               << "}";
    }
    subjects << "\n]\n";
    std::ostringstream statements;
    statements << "[\n";
    // Gives 20 with the present constants. The division must leave no remainder, or the last
    // statements would name a subject past kSubjects.
    const int perSubject = kStatements / kSubjects;
    for (int i = 0; i < kStatements; ++i) {
      const int inSubject = i % perSubject;
      // For i = 27, inSubject is 7, which gives A 2 (the subject), B 2 (its second group), D 1 and
      // E 0. E is 1 only on the first statement of a group, as at i = 25.
      statements << (i > 0 ? ",\n" : "") << "{\"A\":" << 1 + i / perSubject << ",\"B\":" << 1 + inSubject / 5
                 << ",\"C\":\"Generated statement " << i << " about a subject of the bank\",\"D\":" << i % 2
                 << ",\"E\":" << (inSubject % 5 == 0 ? 1 : 0) << "}";
    }
    statements << "\n]\n";
    subjects_ = subjects.str();
    statements_ = statements.str();
    std::filesystem::create_directories(root_ + "/Data");
    // Each temporary stream closes at the end of its statement, so the text is flushed before a
    // benchmark loads the file.
    std::ofstream(root_ + "/Data/Subject.json", std::ios::binary) << subjects_;
    std::ofstream(root_ + "/Data/Question.json", std::ios::binary) << statements_;
  }
  ~GeneratedBank() { std::filesystem::remove_all(root_); }

  std::string root_;
  std::string subjects_;
  std::string statements_;
};

// The bank manager, reading the generated bank's folder.
MySubjectDataMgr* GeneratedBankManager() {
  vx::LogSink::Get().SetConsole(false);
  vx::FileUtils::Get().SetSearchPaths({GeneratedBank::Get().Root()});
  return MySingleton<MySubjectDataMgr>::GetInstance();
}

void BM_LoadGeneratedBank(benchmark::State& state) {
  const GeneratedBank& bank = GeneratedBank::Get();
  MySubjectDataMgr* mgr = GeneratedBankManager();
  for (auto _ : state) {
    mgr->InitData();
    benchmark::DoNotOptimize(mgr->GetSubjects().size());
    state.PauseTiming();  // freeing the bank is no part of loading it
    mgr->ClearData();
    state.ResumeTiming();
  }
  mgr->InitData();
  state.counters["subjects"] = static_cast<double>(mgr->GetSubjects().size());
  state.counters["bytes"] = static_cast<double>(bank.Subjects().size() + bank.Statements().size());
  mgr->ClearData();
}
BENCHMARK(BM_LoadGeneratedBank)->Unit(benchmark::kMillisecond);

// Freeing the loaded bank, which should cost no more than loading it.
void BM_FreeGeneratedBank(benchmark::State& state) {
  MySubjectDataMgr* mgr = GeneratedBankManager();
  for (auto _ : state) {
    state.PauseTiming();
    mgr->InitData();
    state.ResumeTiming();
    mgr->ClearData();
    benchmark::DoNotOptimize(mgr->GetSubjects().size());
  }
}
BENCHMARK(BM_FreeGeneratedBank)->Unit(benchmark::kMillisecond);

// The floor: parsing the same two texts, already in memory, into documents and nothing more.
void BM_BareParseOfTheSameBytes(benchmark::State& state) {
  const GeneratedBank& bank = GeneratedBank::Get();
  for (auto _ : state) {
    rapidjson::Document subjects;
    subjects.Parse(bank.Subjects().data(), bank.Subjects().size());
    rapidjson::Document statements;
    statements.Parse(bank.Statements().data(), bank.Statements().size());
    // Size() is valid only on arrays, which both texts are.
    benchmark::DoNotOptimize(subjects.Size() + statements.Size());
  }
}
BENCHMARK(BM_BareParseOfTheSameBytes)->Unit(benchmark::kMillisecond);

void BM_Draw15From1000(benchmark::State& state) {
  std::vector<QuestionData> statements(1000);
  SubjectData subject;
  for (size_t i = 0; i < statements.size(); ++i) {
    statements[i].C = "Statement " + std::to_string(i);
    statements[i].E = i % 10 == 3;
    if (i % 10 == 0)
      subject.StartGroup(&statements[i]);
    else
      subject.Append(&statements[i]);
  }
  srand48(1);
  for (auto _ : state) {
    subject.RandomQuestion(15);
    benchmark::DoNotOptimize(subject.GetQuestionList().data());
  }
}
BENCHMARK(BM_Draw15From1000);

}  // namespace
