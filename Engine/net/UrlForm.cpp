// Query and form text.
#include "Engine/net/UrlForm.h"

namespace vx {
namespace {

// Turns name and value pairs into query or form text and back. Encode escapes each part before
// joining, and Decode splits at the separators before unescaping, so an escaped '&' or '=' stays
// inside its field.
bool Unreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_' || c == '~';
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool Unescape(const std::string& text, size_t begin, size_t end, std::string& out) {
  out.clear();
  for (size_t i = begin; i < end; ++i) {
    char c = text[i];
    if (c == '+') {
      c = ' ';
    } else if (c == '%') {
      // Both digits must lie before `end`, not merely inside the text: in "a=%4&b=1" the escape
      // may not take the '&' as a digit.
      if (i + 2 >= end) return false;
      const int high = HexValue(text[i + 1]);
      const int low = HexValue(text[i + 2]);
      if (high < 0 || low < 0) return false;
      c = static_cast<char>(high * 16 + low);
      i += 2;
    }
    // Tested after decoding, so a raw NUL and "%00" are both refused.
    if (c == '\0') return false;
    out += c;
  }
  return true;
}

}  // namespace

std::string UrlForm::Escape(const std::string& text) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (const char ch : text) {
    // Where char is signed, a byte such as 0xC3 would be negative and c >> 4 would index before
    // kDigits; unsigned, it gives "%C3".
    const auto c = static_cast<unsigned char>(ch);
    if (Unreserved(c)) {
      out += ch;
    } else {
      out += '%';
      out += kDigits[c >> 4];
      out += kDigits[c & 15];
    }
  }
  return out;
}

std::string UrlForm::Encode(const Fields& fields) {
  std::string out;
  for (const auto& [name, value] : fields) {
    if (!out.empty()) out += '&';
    out += Escape(name);
    out += '=';
    out += Escape(value);
  }
  return out;
}

bool UrlForm::Decode(const std::string& text, Fields& out) {
  out.clear();
  size_t begin = 0;
  while (begin <= text.size()) {
    size_t end = text.find('&', begin);
    if (end == std::string::npos) end = text.size();
    if (end > begin) {
      size_t equals = text.find('=', begin);
      // The '=' found may belong to a later pair: in "a&b=1" it is at 3, past the end at 1, so "a"
      // gets an empty value.
      if (equals == std::string::npos || equals > end) equals = end;
      std::string name;
      std::string value;
      if (!Unescape(text, begin, equals, name) ||
          !Unescape(text, equals < end ? equals + 1 : end, end, value)) {
        out.clear();
        return false;
      }
      out.emplace_back(std::move(name), std::move(value));
    }
    // After the last piece this is size + 1, which ends the loop.
    begin = end + 1;
  }
  return true;
}

std::string UrlForm::Find(const Fields& fields, const std::string& name) {
  for (const auto& [key, value] : fields)
    if (key == name) return value;
  return {};
}

}  // namespace vx
