// Shared formatting: thousands separators and template checking.
#include <gtest/gtest.h>

#include <climits>

#include "Base/MyFormat.h"

// Checks how numbers and text templates are turned into what the player sees, mostly through
// tables of inputs and expected results. Numbers are either grouped by thousands or shortened in
// steps of ten thousand, and names are cut by character. Templates are first reduced to a
// signature of their conversions, which must match the one the caller states before any argument
// is read; after that, word choices in braces follow the number printed before them.
TEST(MyFormat, ThousandsSeparators) {
  struct Case {
    int64_t value;
    const char* text;
  };
  // The last row has no positive counterpart in 64 bits, so simply negating the value before
  // grouping its digits would overflow.
  const Case cases[] = {{0, "0"},
                        {999, "999"},
                        {1000, "1,000"},
                        {1500, "1,500"},
                        {123456789, "123,456,789"},
                        {-1234567, "-1,234,567"},
                        {LLONG_MIN, "-9,223,372,036,854,775,808"}};
  for (const Case& c : cases) EXPECT_EQ(MyFormat::Thousands(c.value), c.text) << c.value;
}

// Each step divides by 10,000 and drops the remainder: 1234567 becomes 123 at step 1. Step 3 is
// the last, so the greatest value shows as 9223372 there, and -50000 stays whole at step 0.
TEST(MyFormat, ShortenCutsAtEachStepBoundary) {
  struct Case {
    int64_t value;
    int64_t shown;
    int step;
  };
  const Case cases[] = {{9999, 9999, 0},       {10000, 1, 1},           {1234567, 123, 1},
                        {99999999, 9999, 1},   {100000000, 1, 2},       {999999999999, 9999, 2},
                        {1000000000000, 1, 3}, {LLONG_MAX, 9223372, 3}, {-50000, -50000, 0}};
  for (const Case& c : cases) {
    const MyFormat::Shortened s = MyFormat::Shorten(c.value);
    EXPECT_EQ(s.value, c.shown) << c.value;
    EXPECT_EQ(s.step, c.step) << c.value;
  }
}

TEST(MyFormat, FirstCharactersCutsWholeCharactersOnly) {
  struct {
    const char* text;
    // Counts UTF-8 characters, not bytes: "ab\xC3\xA9" is four bytes but three characters, so a
    // count of 3 keeps it all and 2 drops both bytes of the last one.
    size_t count;
    const char* cut;
  } cases[] = {{"Robin", 16, "Robin"},
               {"abcdefghijklmnopqrs", 16, "abcdefghijklmnop"},
               {"累積勝場累積勝場累積勝場累積勝場累積", 16, "累積勝場累積勝場累積勝場累積勝場"},
               {"ab\xC3\xA9", 3, "ab\xC3\xA9"},
               {"ab\xC3\xA9", 2, "ab"},
               {"", 4, ""},
               {"abc", 0, ""}};
  for (const auto& c : cases) EXPECT_EQ(MyFormat::FirstCharacters(c.text, c.count), c.cut) << c.text;
}

TEST(MyFormat, SignatureReadsConversions) {
  struct Case {
    const char* format;
    bool ok;
    const char* signature;
  };
  // One letter per argument, with D for %lld and nothing for %%. Refused are %n, which writes
  // through a pointer, and %*d, which takes an extra argument, as well as %ld, a lone % at the end
  // and very large widths or precisions.
  const Case cases[] = {{"Error %d", true, "d"},    {"%s has %lld coins", true, "sD"},
                        {"100%% sure", true, ""},   {"%3.1f%%", true, "f"},
                        {"%-5d|%05d", true, "dd"},  {"%n", false, ""},
                        {"%*d", false, ""},         {"50%", false, ""},
                        {"%ld", false, ""},         {"%99d|%.2f", true, "df"},
                        {"%555555555s", false, ""}, {"%.1000f", false, ""}};
  for (const Case& c : cases) {
    std::string signature;
    EXPECT_EQ(MyFormat::Signature(c.format, signature), c.ok) << c.format;
    // The signature is compared only for accepted formats; its content after a refusal is left
    // open.
    if (c.ok) {
      EXPECT_EQ(signature, c.signature) << c.format;
    }
  }
}

TEST(MyFormat, TemplateUsesOnlyMatchingConversions) {
  EXPECT_EQ(MyFormat::Template(std::string("Error code %d"), "d", 1021), "Error code 1021");
  // A text conversion where the caller passes a number would read garbage: left unformatted.
  EXPECT_EQ(MyFormat::Template(std::string("Error %s"), "d", 1021), "Error %s");

  char small[8];
  // The result is the length stored, not the length wanted as with snprintf: "Code 123456" needs
  // 11 characters, and 8 bytes hold 7 and the terminator.
  EXPECT_EQ(MyFormat::Template(small, sizeof small, "Code %d", "d", 123456), 7u);
  EXPECT_STREQ(small, "Code 12");
}

TEST(MyFormat, TemplateChoosesTheWordThatAgreesWithItsNumber) {
  struct Case {
    const char* format;
    // Must be long long, since signature "D" makes the template read a 64-bit argument.
    long long value;
    const char* shown;
  };
  // Only 1 picks the first word; 0, 10 and 11 pick the second. A choice with no number before it
  // also takes the second, and an unclosed one stays as written.
  const Case cases[] = {
      {"You received %lld {coin|coins}.", 1, "You received 1 coin."},
      {"You received %lld {coin|coins}.", 0, "You received 0 coins."},
      {"You received %lld {coin|coins}.", 11, "You received 11 coins."},
      {"You received %lld {coin|coins}.", 10, "You received 10 coins."},
      {"%lld {friend|friends} joined, {it|they} said hi", 1, "1 friend joined, it said hi"},
      {"{A|No} number before: %lld", 1, "No number before: 1"},
      {"Not closed %lld {coin|coins", 1, "Not closed 1 {coin|coins"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MyFormat::Template(std::string(c.format), "D", c.value), c.shown) << c.format;

  // A text cut inside a choice keeps what fits.
  char small[16];
  // The cut comes before the choice is made: "Got 1 coin" would fit, but the 15 characters kept
  // end before the closing brace, so the choice stays as plain text.
  MyFormat::Template(small, sizeof small, "Got %lld {coin|coins}", "D", 1LL);
  EXPECT_STREQ(small, "Got 1 {coin|coi");
}
