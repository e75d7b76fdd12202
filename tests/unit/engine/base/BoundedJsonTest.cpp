// The one nesting bound of outside JSON: reading refuses a text deeper than the bound as an
// ordinary parse error at the bracket that goes too deep (and a number no double holds where it
// ends), and writing refuses such a value.
#include "Engine/base/BoundedJson.h"

#include <gtest/gtest.h>

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <string>

namespace {

using vx::BoundedJson;

// Checks BoundedJson at its depth limit from both sides: texts and values exactly kMaxDepth deep
// must pass, and one level more must fail. Nested builds the texts for the reading tests,
// alternating arrays and objects so that both kinds count as levels; Nested(3) gives [{"k":[1]}].
// The writing test builds its value by hand instead, because the parser would refuse a text that
// deep.
std::string Nested(size_t levels, const std::string& inner = "1") {
  std::string text;
  for (size_t i = 0; i < levels; ++i) text += i % 2 == 0 ? "[" : "{\"k\":";
  text += inner;
  // Closes in reverse order; the test comes before the decrement, so the body sees levels - 1 down
  // to 0 and the unsigned index is never used after wrapping.
  for (size_t i = levels; i-- > 0;) text += i % 2 == 0 ? "]" : "}";
  return text;
}

TEST(BoundedJson, ReadsUpToTheBoundAndRefusesDeeperTextWhereItGoesTooDeep) {
  struct Case {
    std::string name;
    std::string text;
    rapidjson::ParseErrorCode code;
    size_t offset;  // of the failure
  };
  const std::string deepest = Nested(BoundedJson::kMaxDepth);
  const std::string deeper = Nested(BoundedJson::kMaxDepth + 1);
  // Offsets count from 0. A depth failure is reported just after the bracket that goes too deep,
  // so 200,000 brackets fail at kMaxDepth + 1, long before the end; a number that is too big is
  // reported at its first character, 5 in the object case.
  const Case cases[] = {
      {"at the bound", deepest, rapidjson::kParseErrorNone, 0},
      {"one past the bound", deeper, rapidjson::kParseErrorTermination, deeper.find_last_of("[{") + 1},
      {"200,000 opening brackets", std::string(200000, '['), rapidjson::kParseErrorTermination,
       BoundedJson::kMaxDepth + 1},
      {"brackets inside a string do not count", "[\"" + std::string(1000, '[') + "\"]",
       rapidjson::kParseErrorNone, 0},
      {"an ordinary error keeps its own code", "[1,", rapidjson::kParseErrorValueInvalid, 3},
      // RapidJSON itself refuses 1e400 but reads these as infinity.
      {"a number just past the largest double", "[1.8e308]", rapidjson::kParseErrorNumberTooBig, 1},
      {"a negative one", "{\"k\":-9223371e307}", rapidjson::kParseErrorNumberTooBig, 5},
      {"the largest double itself", "[1.7976931348623157e308]", rapidjson::kParseErrorNone, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rapidjson::Document document;
    // A new Document is already null, so it is filled first; only then does IsNull after a failure
    // show that Parse cleared the old value.
    document.SetObject();
    const rapidjson::ParseResult result = BoundedJson::Parse(document, c.text);
    EXPECT_EQ(result.Code(), c.code);
    if (c.code == rapidjson::kParseErrorNone) {
      EXPECT_FALSE(document.IsNull());
      continue;
    }
    EXPECT_TRUE(document.IsNull());
    EXPECT_EQ(result.Offset(), c.offset);
    // Comparing two booleans checks both directions: the depth message appears for a termination
    // error and for no other code.
    const bool tooDeep = c.code == rapidjson::kParseErrorTermination;
    EXPECT_EQ(BoundedJson::Describe(result) == "nested deeper than 256 levels", tooDeep)
        << BoundedJson::Describe(result);
  }
}

TEST(BoundedJson, InPlaceReadsTakeTheSameBound) {
  // In-situ parsing decodes strings inside the buffer, so the texts are mutable and declared
  // before the document, which may point into them until it is destroyed.
  std::string ok = Nested(BoundedJson::kMaxDepth, "\"text\"");
  std::string deep = Nested(BoundedJson::kMaxDepth + 1);
  rapidjson::Document document;
  EXPECT_FALSE(BoundedJson::ParseInsitu(document, ok.data()).IsError());
  EXPECT_EQ(BoundedJson::ParseInsitu(document, deep.data()).Code(), rapidjson::kParseErrorTermination);
}

TEST(BoundedJson, WritingADocumentBuiltDeeperThanTheBoundFails) {
  rapidjson::Document document;
  document.SetArray();
  rapidjson::Value* innermost = &document;
  // The root array is level 1, so the loop starts there and adds kMaxDepth - 1 more.
  for (unsigned level = 1; level < BoundedJson::kMaxDepth; ++level) {
    innermost->PushBack(rapidjson::Value(rapidjson::kArrayType), document.GetAllocator());
    // The pointer stays valid because each array receives just one element and so never
    // reallocates.
    innermost = &(*innermost)[0];
  }
  rapidjson::StringBuffer atBound;
  rapidjson::Writer<rapidjson::StringBuffer> writer(atBound);
  EXPECT_TRUE(BoundedJson::Write(document, writer));
  EXPECT_EQ(std::string(atBound.GetString()),
            std::string(BoundedJson::kMaxDepth, '[') + std::string(BoundedJson::kMaxDepth, ']'));

  // innermost is still the empty array at the bound, so this one child makes the value one level
  // too deep.
  innermost->PushBack(rapidjson::Value(rapidjson::kArrayType), document.GetAllocator());
  rapidjson::StringBuffer past;
  rapidjson::Writer<rapidjson::StringBuffer> refused(past);
  EXPECT_FALSE(BoundedJson::Write(document, refused));
}

}  // namespace
