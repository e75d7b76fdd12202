// MyFormat: the game's shared number and text formatting. Texts from the tables carry printf
// conversions filled by the code; because tables are outside input, a template is used only
// when its conversions are exactly those its caller passes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace MyFormat {

// The conversions of a printf template as one letter each: 'd' int (d i u x X o c),
// 'D' 64-bit (lld lli llu llx), 's' text, 'f' double (f e g). "%%" is no conversion.
// Returns false for anything else ('*' widths, widths or precisions of more than two digits, %n,
// %p, unknown or unterminated conversions).
bool Signature(const char* format, std::string& signature);

// Formats `format` with the arguments when its signature equals `expected`; otherwise copies
// the template unformatted and logs one warning. Output is cut to fit `size` (size >= 1).
// A "{one|other}" in the formatted text is the word after a number in both forms, and keeps the
// one that agrees with the number just before it ("%lld {coin|coins}": "1 coin", "2 coins").
// Returns the length written.
size_t Template(char* out, size_t size, const char* format, const char* expected, ...);
std::string Template(const std::string& format, const char* expected, ...);

// 1500 -> "1,500", -1234567 -> "-1,234,567".
std::string Thousands(int64_t value);

// A large amount cut to ten-thousands, hundred-millions or trillions for a narrow space: the
// value shown and the step taken (0 the value itself, 1 divided by 10^4, 2 by 10^8, 3 by 10^12;
// integer division). Values below 10,000, negative ones included, are not cut.
struct Shortened {
  int64_t value;
  int step;
};
Shortened Shorten(int64_t value);

// The first `count` characters of UTF-8 `text` (a character is a lead byte and its
// continuation bytes), so a cut name never ends inside a character.
std::string FirstCharacters(const std::string& text, size_t count);

}  // namespace MyFormat
