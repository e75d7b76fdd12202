// Shared formatting helpers.
#include "Base/MyFormat.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "Engine/base/Log.h"

namespace MyFormat {

namespace {

// Reads one conversion after '%' at format[i]; appends its letter; advances i past it.
bool ReadConversion(const char* format, size_t& i, std::string& signature) {
  // A width or precision of more than two digits only pads, and the formatter produces all of
  // it before the output is cut: "%555555555s" would cost seconds for a line of text.
  auto smallNumber = [&] {
    size_t digits = 0;
    for (; format[i] >= '0' && format[i] <= '9'; ++i) ++digits;
    return digits <= 2;
  };
  while (std::strchr("-+ #0", format[i]) && format[i] != '\0') ++i;
  if (!smallNumber()) return false;
  if (format[i] == '.') {
    ++i;
    if (!smallNumber()) return false;
  }
  int longs = 0;
  while (format[i] == 'l') {
    ++longs;
    ++i;
  }
  const char c = format[i];
  if (c == '\0') return false;
  ++i;
  if (std::strchr("diuxXoc", c)) {
    if (longs == 0) {
      signature += 'd';
    } else if (longs == 2 && c != 'c') {
      signature += 'D';
    } else {
      return false;
    }
    return true;
  }
  if (longs != 0) return false;
  if (c == 's') {
    signature += 's';
    return true;
  }
  if (std::strchr("feEgG", c)) {
    signature += 'f';
    return true;
  }
  return false;
}

// Needs a size of at least 1, because size - 1 would wrap around at 0; FormatV returns early in
// that case.
size_t CopyCut(char* out, size_t size, const char* text) {
  const size_t n = std::min(std::strlen(text), size - 1);
  std::memcpy(out, text, n);
  out[n] = '\0';
  return n;
}

// Resolves each "{one|other}" of a formatted text by the number written just before it: "1 {coin|coins}"
// reads "1 coin", "3 {coin|coins}" reads "3 coins". A choice with no number before it takes the
// other form; one that is not closed (a cut text) stays as it is. Works in place (the text only
// gets shorter) and answers the new length.
size_t ChoosePlurals(char* text, size_t length) {
  size_t write = 0;
  bool one = false;  // the last number written was exactly 1
  size_t digits = 0;
  for (size_t read = 0; read < length;) {
    const char c = text[read];
    const char* close =
        c == '{' ? static_cast<const char*>(std::memchr(text + read, '}', length - read)) : nullptr;
    const char* bar = close != nullptr
                          ? static_cast<const char*>(std::memchr(text + read, '|', close - (text + read)))
                          : nullptr;
    if (bar == nullptr) {
      if (c >= '0' && c <= '9') {
        one = digits == 0 && c == '1';
        ++digits;
      } else {
        digits = 0;
      }
      text[write++] = c;
      ++read;
      continue;
    }
    const char* from = one ? text + read + 1 : bar + 1;
    const char* to = one ? bar : close;
    const size_t n = static_cast<size_t>(to - from);
    std::memmove(text + write, from, n);
    write += n;
    read = static_cast<size_t>(close - text) + 1;
    digits = 0;
  }
  text[write] = '\0';
  return write;
}

size_t FormatV(char* out, size_t size, const char* format, const char* expected, va_list args) {
  if (size == 0) return 0;
  if (format == nullptr) {
    out[0] = '\0';
    return 0;
  }
  std::string signature;
  if (!Signature(format, signature) || signature != expected) {
    vx::EngineLog(vx::LogPriority::kWarn, "MyFormat::Template \"%s\" does not take \"%s\"", format, expected);
    return CopyCut(out, size, format);
  }
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
  const int n = std::vsnprintf(out, size, format, args);
#pragma GCC diagnostic pop
  if (n < 0) {
    out[0] = '\0';
    return 0;
  }
  return ChoosePlurals(out, std::min(static_cast<size_t>(n), size - 1));
}

}  // namespace

// Walks the text once, for example "%d of %s, 5%%" gives "ds". After a false return the signature
// holds just the conversions read before the bad one.
bool Signature(const char* format, std::string& signature) {
  signature.clear();
  for (size_t i = 0; format[i] != '\0';) {
    if (format[i] != '%') {
      ++i;
      continue;
    }
    ++i;
    if (format[i] == '%') {
      ++i;
      continue;
    }
    if (!ReadConversion(format, i, signature)) return false;
  }
  return true;
}

size_t Template(char* out, size_t size, const char* format, const char* expected, ...) {
  va_list args;
  va_start(args, expected);
  const size_t n = FormatV(out, size, format, expected, args);
  va_end(args);
  return n;
}

// Formats through a local buffer, so the result is at most 1023 characters long.
std::string Template(const std::string& format, const char* expected, ...) {
  char buffer[1024];
  va_list args;
  va_start(args, expected);
  const size_t n = FormatV(buffer, sizeof buffer, format.c_str(), expected, args);
  va_end(args);
  return std::string(buffer, n);
}

std::string Thousands(int64_t value) {
  // Work on the magnitude as unsigned so that the most negative value has a magnitude too.
  const bool negative = value < 0;
  uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  std::string digits = std::to_string(magnitude);
  std::string out;
  // Length of the first group, 1 to 3 digits. "1234567" has 7 digits, so lead is 1 and the loop
  // adds ",234" and ",567"; "123456" gets a lead of 3, which avoids a comma at the front.
  const size_t lead = digits.size() % 3 == 0 ? 3 : digits.size() % 3;
  out.append(digits, 0, lead);
  for (size_t i = lead; i < digits.size(); i += 3) {
    out += ',';
    out.append(digits, i, 3);
  }
  return negative ? "-" + out : out;
}

Shortened Shorten(int64_t value) {
  constexpr int64_t kSteps[] = {10000, 100000000, 1000000000000};
  // Tries the largest divisor first, so 123456789 stops at step 2 and gives {1, 2} instead of
  // {12345, 1}.
  for (int step = 3; step >= 1; --step)
    if (value >= kSteps[step - 1]) return {value / kSteps[step - 1], step};
  return {value, 0};
}

std::string FirstCharacters(const std::string& text, size_t count) {
  size_t end = 0;
  for (size_t seen = 0; end < text.size(); ++end) {
    const bool lead = (static_cast<unsigned char>(text[end]) & 0xC0) != 0x80;
    if (lead && seen++ == count) break;
  }
  return text.substr(0, end);
}

}  // namespace MyFormat
