// The checks of how the question bank is written: enough statements a subject that matches
// do not repeat each other, answers balanced so that always pressing one pad does not pay,
// texts that fit the match screen, and no statement or title said twice. Two statements are
// the same when they differ only in case, punctuation, spacing or articles.
#include <cstddef>
#include <map>
#include <string>
#include <string_view>

#include "Base/MySingleton.h"
#include "Data/MySubjectDataMgr.h"
#include "contentlint/Checks.h"

namespace contentlint {

namespace {

constexpr size_t kMinStatements = 30;
constexpr size_t kMinAnswerPercent = 40;
constexpr size_t kMaxAnswerPercent = 60;
constexpr size_t kMaxStatementLength = 90;
constexpr size_t kMaxTitleLength = 45;

// Characters, not bytes: every byte that does not continue a UTF-8 sequence starts one.
size_t CharacterCount(std::string_view text) {
  size_t count = 0;
  for (const char c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
  return count;
}

bool IsArticle(std::string_view word) {
  return word == "a" || word == "an" || word == "the";
}

// Lower case, words split at anything that is not an ASCII letter or digit (bytes beyond ASCII
// belong to words), articles dropped, words joined by one space.
std::string Normalised(std::string_view text) {
  std::string result;
  std::string word;
  const auto flush = [&] {
    if (!word.empty() && !IsArticle(word)) result += (result.empty() ? "" : " ") + word;
    word.clear();
  };
  for (const char c : text) {
    const unsigned char byte = static_cast<unsigned char>(c);
    if (byte >= 0x80 || (byte >= '0' && byte <= '9') || (byte >= 'a' && byte <= 'z')) {
      word += c;
    } else if (byte >= 'A' && byte <= 'Z') {
      word += static_cast<char>(byte - 'A' + 'a');
    } else {
      flush();
    }
  }
  flush();
  return result;
}

void CheckSubjects(const MySubjectDataMgr& bank, Findings& out) {
  const char* path = MySubjectDataMgr::kSubjectPath;
  std::map<std::string, uint32_t> titles;
  for (const auto& [id, subject] : bank.GetSubjects()) {
    const size_t titleLength = CharacterCount(subject->SubjectContents);
    if (titleLength > kMaxTitleLength) {
      out.Add("%s: subject %u's title has %zu characters; at most %zu fit", path, id, titleLength,
              kMaxTitleLength);
    }
    const auto [it, fresh] = titles.emplace(Normalised(subject->SubjectContents), id);
    if (!fresh) out.Add("%s: subject %u's title repeats subject %u's", path, id, it->second);

    const size_t total = subject->GetStatementCount();
    if (total < kMinStatements) {
      out.Add("%s: subject %u has %zu statements; a subject needs at least %zu", path, id, total,
              kMinStatements);
    }
    size_t ones = 0;
    for (const SubjectData::Group& group : subject->GetGroups())
      for (const auto& question : group) ones += question->D ? 1 : 0;
    for (const auto& [count, answer] :
         {std::pair{ones, &subject->QuestionKey_1}, std::pair{total - ones, &subject->QuestionKey_0}}) {
      if (total > 0 && (count * 100 < total * kMinAnswerPercent || count * 100 > total * kMaxAnswerPercent)) {
        out.Add("%s: subject %u: %zu of its %zu statements are \"%s\"; each answer needs %zu%% to %zu%%",
                path, id, count, total, answer->c_str(), kMinAnswerPercent, kMaxAnswerPercent);
      }
    }
  }
}

void CheckStatements(Findings& out) {
  const char* path = MySubjectDataMgr::kQuestionPath;
  std::map<std::string, uint32_t> seen;
  const DataReader<QuestionData> reader(path);
  for (uint32_t position = 0; position < reader.GetCount(); ++position) {
    const QuestionData& question = reader.Rows()[position];
    const size_t length = CharacterCount(question.C);
    if (length > kMaxStatementLength) {
      out.Add("%s[%u]: the statement has %zu characters; at most %zu fit", path, position, length,
              kMaxStatementLength);
    }
    const std::string key = Normalised(question.C);
    if (key.empty()) continue;
    const auto [it, fresh] = seen.emplace(key, position);
    if (!fresh) {
      out.Add(
          "%s[%u]: \"%s\" repeats row %u (the same words once case, punctuation and articles are set aside)",
          path, position, question.C.c_str(), it->second);
    }
  }
}

}  // namespace

void CheckWriting(Findings& out) {
  CheckSubjects(*MySingleton<MySubjectDataMgr>::GetInstance(), out);
  CheckStatements(out);
}

}  // namespace contentlint
