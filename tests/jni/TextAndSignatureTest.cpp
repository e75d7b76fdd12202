// The bridge's two pure pieces: text between UTF-16 and UTF-8, and reading a method signature
// into the types the bridge carries. No VM is needed.
#include <gtest/gtest.h>

#include <string>

#include "jni/Signature.h"
#include "jni/Utf16Text.h"

namespace {

TEST(JniText, Utf16AndUtf8RoundTripEveryPlane) {
  const struct {
    std::u16string utf16;
    std::string utf8;
  } cases[] = {
      {u"", ""},
      {u"abc", "abc"},
      {u"Zo\u00eb", "Zo\u00eb"},                                      // two bytes
      {u"\u6e2c\u8a66", "\u6e2c\u8a66"},                              // three bytes
      {u"\U0001F600 ok", "\U0001F600 ok"},                            // a surrogate pair, four bytes
      {std::u16string(1, u'\0') + u"x", std::string(1, '\0') + "x"},  // NUL kept, not cut
  };
  for (const auto& c : cases) {
    EXPECT_EQ(vxjni::Utf16ToUtf8(c.utf16), c.utf8) << c.utf8;
    EXPECT_EQ(vxjni::Utf8ToUtf16(c.utf8), c.utf16) << c.utf8;
  }
}

TEST(JniText, BrokenInputBecomesReplacementCharacters) {
  // A surrogate without its partner, from either side.
  EXPECT_EQ(vxjni::Utf16ToUtf8(u"a\xD83D"
                               u"b"),
            "a\uFFFDb");
  EXPECT_EQ(vxjni::Utf16ToUtf8(u"\xDE00"), "\uFFFD");
  EXPECT_EQ(vxjni::Utf16ToUtf8(u"\xD83D"), "\uFFFD");
  const struct {
    std::string utf8;
    std::u16string utf16;
  } cases[] = {
      {"\xC3", u"\uFFFD"},                                         // cut short
      {"\xC3(", u"\uFFFD("},                                       // continuation missing
      {"\xC0\xAF", u"\uFFFD\uFFFD"},                               // overlong
      {"\xED\xA0\xBD\xED\xB8\x80", std::u16string(6, u'\uFFFD')},  // modified UTF-8's encoded surrogates
      {"\xF4\x90\x80\x80", std::u16string(4, u'\uFFFD')},          // beyond U+10FFFF
      {"\xFF"
       "a",
       u"\uFFFDa"},
  };
  for (const auto& c : cases) EXPECT_EQ(vxjni::Utf8ToUtf16(c.utf8), c.utf16);
}

TEST(JniSignature, ReadsTheTypesTheBridgeCarries) {
  const struct {
    const char* text;
    const char* params;
    char result;
  } good[] = {
      {"()Z", "", 'Z'},
      {"()V", "", 'V'},
      {"(Z)V", "Z", 'V'},
      {"()Ljava/lang/String;", "", 'L'},
      {"(Ljava/lang/String;Ljava/lang/String;ILjava/lang/String;IIJIIIIIJIILjava/lang/String;)V",
       "LLILIIJIIIIIJIIL", 'V'},
      {"(JI)J", "JI", 'J'},
  };
  for (const auto& c : good) {
    const std::optional<vxjni::Signature> s = vxjni::ParseSignature(c.text);
    ASSERT_TRUE(s) << c.text;
    EXPECT_EQ(s->params, c.params) << c.text;
    EXPECT_EQ(s->result, c.result) << c.text;
  }
  for (const char* bad : {"", "Z", "(", "()", "(Z", "(V)V", "()ZZ", "([I)V", "(F)V", "(Ljava/lang/Object;)V",
                          "(Ljava/lang/String)V", "()Ljava/lang/String"})
    EXPECT_FALSE(vxjni::ParseSignature(bad)) << bad;
}

}  // namespace
