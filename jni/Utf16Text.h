// Text between the game (UTF-8) and the Java VM (UTF-16). The VM's own "UTF" functions speak
// modified UTF-8, in which a character outside the basic plane (an emoji) is two encoded
// surrogates: stored as such it is not valid UTF-8. Converting from and to UTF-16 avoids that.
#pragma once

#include <string>
#include <string_view>

namespace vxjni {

// UTF-16 to UTF-8; a surrogate without its partner becomes U+FFFD.
std::string Utf16ToUtf8(std::u16string_view text);
// UTF-8 to UTF-16; a malformed, overlong or surrogate sequence becomes U+FFFD per bad byte.
std::u16string Utf8ToUtf16(std::string_view text);

}  // namespace vxjni
