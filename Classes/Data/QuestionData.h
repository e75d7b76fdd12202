// QuestionData: one true-or-false statement of "Data/Question.json" (the file uses one-letter keys).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

template <typename Row>
class JsonRow;

struct QuestionData {
  QuestionData() = default;
  explicit QuestionData(const JsonRow<QuestionData>& row);
  // The members a row reads.
  static constexpr std::array<std::string_view, 5> kColumns = {"A", "B", "C", "D", "E"};

  uint32_t A = 0;  // the subject the statement belongs to
  uint8_t B = 0;   // group within the subject, 1 or more, ascending within a subject
  std::string C;   // the statement text
  bool D = false;  // right answer: true = answer 1 (left pad), false = answer 0 (right pad)
  bool E = false;  // lead flag: the statement opens its group's run in a draw
};
