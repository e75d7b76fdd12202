// Method signatures in the Java VM's notation ("(ZI)V", "()Ljava/lang/String;"), read into the
// type letters the host bridge carries.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vxjni {

struct Signature {
  std::string params;  // one letter per parameter: 'Z', 'I', 'J', or 'L' for a String
  char result = 'V';   // 'V', 'Z', 'I', 'J' or 'L'
};

// The signature's letters, or nothing when it is malformed or holds a type the bridge does not
// carry (arrays, other classes, floating point).
std::optional<Signature> ParseSignature(std::string_view text);

}  // namespace vxjni
