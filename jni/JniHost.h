// JniHost: the host bridge backend on the phone. Calls static methods of the Java host through
// the JavaVM the library was loaded into; a class or method the host lacks, or a call that
// throws, answers nothing and leaves no Java exception pending.
#pragma once

#include <jni.h>

#include <map>
#include <optional>
#include <string>

#include "Engine/platform/HostBridge.h"

namespace vxjni {

// The Java package of the host's classes; the game names its bridge class without it.
inline constexpr const char* kHostPackage = "org/vantorix/game/";
// The longest text (in UTF-16 units) taken from the host in one argument.
inline constexpr jsize kMaxTextLength = 1 << 20;

class JniHost : public vx::HostBackend {
 public:
  explicit JniHost(JavaVM* vm) : vm_(vm) {}

  // Finds and keeps the class now. Called while the library loads, when the VM looks classes up
  // with the host's own class loader; a thread the library attaches later could not find them.
  void Resolve(JNIEnv* env, const std::string& className);

  std::optional<vx::HostValue> CallStatic(const std::string& className, const std::string& method,
                                          const std::string& signature,
                                          const std::vector<vx::HostValue>& args) override;

 private:
  JNIEnv* Env() const;
  jclass Find(JNIEnv* env, const std::string& className);
  std::optional<vx::HostValue> Invoke(JNIEnv* env, jclass cls, jmethodID id, char result,
                                      const std::vector<jvalue>& values);

  JavaVM* vm_;
  // Global references by qualified name; they live as long as the VM.
  std::map<std::string, jclass> classes_;
};

// The Java string as UTF-8 (nothing for null); nothing and a log line when it is longer than
// kMaxTextLength.
std::optional<std::string> ToText(JNIEnv* env, jstring value);
// A new local Java string holding the UTF-8 text.
jstring NewJavaString(JNIEnv* env, const std::string& text);
// When a Java exception is pending: logs it with `context`, clears it and answers true.
bool ClearException(JNIEnv* env, const std::string& context);

}  // namespace vxjni
