// Jvm: the one Java VM of a test process, started through the invocation interface with the
// classes a suite needs, and the calls the tests make into it. A process holds one VM, so a
// suite that needs another kind skips with a message saying how to run it alone (ctest runs
// every case in a process of its own).
#pragma once

#include <jni.h>

#include <string>
#include <vector>

namespace jnitest {

enum class HostKind {
  kTestHost,    // the bridge classes and the recording test host
  kBrokenHost,  // a bridge class with missing, wrongly typed and throwing methods
  kNoHost,      // no bridge class at all
  kChecked,     // kTestHost under the VM's JNI checking (-Xcheck:jni)
};

class Jvm {
 public:
  // The VM with the library loaded into it, or null (with the reason in `skip`) when this
  // process already runs a VM of another kind or none could start.
  static JNIEnv* Start(HostKind kind, std::string& skip);
  static JNIEnv* Env();

  // A static method of a class (slashes in the name), failing the test when it is missing.
  static jmethodID Method(const char* className, const char* name, const char* signature, jclass& cls);
  // Calls and fails the test on a Java exception.
  static void CallVoid(const char* className, const char* name, const char* signature, ...);
  static std::string CallString(const char* className, const char* name, const char* signature);
  // A Java string from UTF-16 units, as Java code holds it.
  static jstring String(std::u16string_view text);
  // Fields of the test host.
  static void SetHostBool(const char* field, bool value);
  static void SetHostVersion(std::u16string_view version);
  // The test host's calls since the last take.
  static std::vector<std::string> TakeHostCalls();
};

// Which tests the skip message should name.
#define JNITEST_START(kind)                                                   \
  do {                                                                        \
    std::string skip_;                                                        \
    if (::jnitest::Jvm::Start(kind, skip_) == nullptr) GTEST_SKIP() << skip_; \
  } while (false)

}  // namespace jnitest
