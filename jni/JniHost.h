// JniHost: the host bridge backend on the phone. Calls static methods of the Java host through
// the JavaVM the library was loaded into; a class or method the host lacks answers nothing.
#pragma once

#include <jni.h>

#include "Engine/platform/HostBridge.h"

namespace vxjni {

// The Java package of the host's classes; the game names its bridge class without it.
inline constexpr const char* kHostPackage = "org/vantorix/game/";

class JniHost : public vx::HostBackend {
 public:
  explicit JniHost(JavaVM* vm) : vm_(vm) {}

  std::optional<vx::HostValue> CallStatic(const std::string& className, const std::string& method,
                                          const std::string& signature,
                                          const std::vector<vx::HostValue>& args) override;

 private:
  JNIEnv* Env() const;
  JavaVM* vm_;
};

// Copies a Java string into UTF-8 text (modified UTF-8 as the VM gives it) and releases it.
std::string ToText(JNIEnv* env, jstring value);

}  // namespace vxjni
