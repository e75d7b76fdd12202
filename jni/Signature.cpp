// Signature: reading the VM's type notation.
#include "jni/Signature.h"

namespace vxjni {
namespace {

constexpr std::string_view kStringType = "Ljava/lang/String;";

// Reads one type at `at`, advancing past it; 0 when there is none the bridge carries.
char ReadType(std::string_view text, size_t& at) {
  if (at >= text.size()) return 0;
  const char letter = text[at];
  if (letter == 'L') {
    if (text.substr(at, kStringType.size()) != kStringType) return 0;
    at += kStringType.size();
    return 'L';
  }
  ++at;
  return letter == 'Z' || letter == 'I' || letter == 'J' || letter == 'V' ? letter : 0;
}

}  // namespace

std::optional<Signature> ParseSignature(std::string_view text) {
  if (text.empty() || text[0] != '(') return std::nullopt;
  Signature signature;
  size_t at = 1;
  while (at < text.size() && text[at] != ')') {
    const char letter = ReadType(text, at);
    if (letter == 0 || letter == 'V') return std::nullopt;
    signature.params.push_back(letter);
  }
  if (at >= text.size()) return std::nullopt;
  ++at;
  signature.result = ReadType(text, at);
  if (signature.result == 0 || at != text.size()) return std::nullopt;
  return signature;
}

}  // namespace vxjni
