// Reading a statement row.
#include "Data/QuestionData.h"

#include "Data/JsonRow.h"

// Fills a statement from its row; a flag column becomes true just when its number is above zero.
QuestionData::QuestionData(const JsonRow<QuestionData>& row)
    : A(static_cast<uint32_t>(row.Int<"A">())),
      B(static_cast<uint8_t>(row.Int<"B">())),
      C(row.String<"C">()),
      D(row.Number<"D">() > 0),
      E(row.Number<"E">() > 0) {}
