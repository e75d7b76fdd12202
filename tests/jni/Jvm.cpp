// Jvm: starting the VM and calling into it.
#include "tests/jni/Jvm.h"

#include <gtest/gtest.h>

#include <cstdarg>
#include <optional>
#include <sstream>

#include "jni/JniHost.h"

namespace jnitest {
namespace {

// The first Start creates the VM, loads the game library into it and records both the VM and its
// kind; later calls for the same kind get that VM back. Everything else reaches Java through Env,
// which gives the JNIEnv of the calling thread, so Start must have succeeded first. Method does
// the lookups for CallVoid and CallString, and Failed turns a pending Java exception into a plain
// result after a call. The VM is not shut down here, so the Java side's state carries over between
// cases run in one process.
struct Running {
  JavaVM* vm = nullptr;
  HostKind kind{};
};
// Empty until a VM has been created, and never emptied again.
std::optional<Running>& Current() {
  static std::optional<Running> running;
  return running;
}

// The class path is searched in order, so the broken host's classes win over classes of the same
// name in the test jar. Without a host, the bridge jar is simply left out.
std::string ClassPath(HostKind kind) {
  switch (kind) {
    case HostKind::kBrokenHost:
      return VX_BROKEN_HOST_JAR ":" VX_TEST_HOST_JAR;
    case HostKind::kNoHost:
      return VX_TEST_HOST_JAR;
    case HostKind::kTestHost:
    case HostKind::kChecked:
      break;
  }
  return VX_BRIDGE_JAR ":" VX_TEST_HOST_JAR;
}

const char* Name(HostKind kind) {
  switch (kind) {
    case HostKind::kTestHost:
      return "the test host";
    case HostKind::kBrokenHost:
      return "the broken host";
    case HostKind::kNoHost:
      return "no host";
    case HostKind::kChecked:
      return "the checked test host";
  }
  return "?";
}

// Must follow directly on a call that may throw, since few JNI functions are allowed while an
// exception is pending. The stack trace is printed before the exception is cleared, as it would be
// lost afterwards.
bool Failed(JNIEnv* env) {
  if (!env->ExceptionCheck()) return false;
  env->ExceptionDescribe();
  env->ExceptionClear();
  return true;
}

JNIEnv* Launch(HostKind kind) {
  // The options hold bare pointers into these strings, so they must stay alive and unchanged until
  // the VM has been created.
  std::string classPath = "-Djava.class.path=" + ClassPath(kind);
  std::string libraryPath = "-Djava.library.path=" VX_LIB_DIR;
  // A small heap and one collector thread: ctest runs many of these VMs side by side.
  std::string heap = "-Xmx128m";
  std::string collector = "-XX:+UseSerialGC";
  std::vector<JavaVMOption> options = {{classPath.data(), nullptr},
                                       {libraryPath.data(), nullptr},
                                       {heap.data(), nullptr},
                                       {collector.data(), nullptr}};
  // Declared outside the condition so that the text outlives the if when the option is used.
  std::string check = "-Xcheck:jni";
  if (kind == HostKind::kChecked) options.push_back({check.data(), nullptr});
  JavaVMInitArgs args{};
  args.version = JNI_VERSION_1_8;
  args.nOptions = static_cast<jint>(options.size());
  args.options = options.data();
  // An option the VM does not know makes the creation fail instead of being silently dropped.
  args.ignoreUnrecognized = JNI_FALSE;
  JavaVM* vm = nullptr;
  void* env = nullptr;
  if (JNI_CreateJavaVM(&vm, &env, &args) != JNI_OK) return nullptr;
  // Recorded before the library is loaded, because CallVoid below finds the VM through it.
  Current() = Running{vm, kind};
  auto* jni = static_cast<JNIEnv*>(env);
  // Loading the library the way the host does runs its JNI_OnLoad.
  const bool bridge = kind != HostKind::kNoHost && kind != HostKind::kBrokenHost;
  // Where the bridge is absent or broken, a class from the test jar loads the library instead, so
  // the game's own lookups are what meets the bad host.
  jclass cls = jni->FindClass(bridge ? "org/vantorix/game/GameNative" : "org/vantorix/game/test/Library");
  if (Failed(jni) || cls == nullptr) return nullptr;
  jmethodID load = jni->GetStaticMethodID(cls, "load", "()V");
  jni->CallStaticVoidMethod(cls, load);
  jni->DeleteLocalRef(cls);
  if (Failed(jni)) return nullptr;
  // Installed only where the bridge classes are whole; an exception here fails the running test
  // but does not make Launch return null.
  if (bridge) Jvm::CallVoid("org/vantorix/game/test/TestHost", "install", "()V");
  return jni;
}

}  // namespace

JNIEnv* Jvm::Start(HostKind kind, std::string& skip) {
  if (Current()) {
    // The launch options are not applied again: the caller joins the VM as earlier cases left it.
    if (Current()->kind == kind) return Env();
    skip = std::string("this process runs a VM with ") + Name(Current()->kind) +
           "; run the case alone (--gtest_filter)";
    return nullptr;
  }
  JNIEnv* env = Launch(kind);
  if (env == nullptr) skip = std::string("no Java VM with ") + Name(kind) + " could start";
  return env;
}

JNIEnv* Jvm::Env() {
  if (!Current()) return nullptr;
  void* env = nullptr;
  // A JNIEnv belongs to one thread, so it is asked for each time and not stored. A thread that is
  // not attached to the VM gets null.
  return Current()->vm->GetEnv(&env, JNI_VERSION_1_6) == JNI_OK ? static_cast<JNIEnv*>(env) : nullptr;
}

// On success the caller owns the local reference in cls and must delete it; on failure cls is null
// and there is nothing to free. Only static methods are found, and the signature must match to the
// letter, return type included.
jmethodID Jvm::Method(const char* className, const char* name, const char* signature, jclass& cls) {
  JNIEnv* env = Env();
  cls = env->FindClass(className);
  if (Failed(env) || cls == nullptr) {
    ADD_FAILURE() << "no class " << className;
    return nullptr;
  }
  jmethodID id = env->GetStaticMethodID(cls, name, signature);
  if (Failed(env) || id == nullptr) {
    ADD_FAILURE() << "no method " << className << "." << name << signature;
    env->DeleteLocalRef(cls);
    cls = nullptr;
    return nullptr;
  }
  return id;
}

void Jvm::CallVoid(const char* className, const char* name, const char* signature, ...) {
  jclass cls = nullptr;
  jmethodID id = Method(className, name, signature, cls);
  if (id == nullptr) return;
  JNIEnv* env = Env();
  va_list args;
  va_start(args, signature);
  // Nothing compares the arguments with the signature; a wrong width or count would be read as
  // garbage.
  env->CallStaticVoidMethodV(cls, id, args);
  va_end(args);
  // Deleting a local reference is among the few calls allowed with an exception pending, so it can
  // come before the check.
  env->DeleteLocalRef(cls);
  EXPECT_FALSE(Failed(env)) << className << "." << name << " threw";
}

std::string Jvm::CallString(const char* className, const char* name, const char* signature) {
  jclass cls = nullptr;
  jmethodID id = Method(className, name, signature, cls);
  if (id == nullptr) return {};
  JNIEnv* env = Env();
  auto text = static_cast<jstring>(env->CallStaticObjectMethod(cls, id));
  env->DeleteLocalRef(cls);
  if (Failed(env)) {
    ADD_FAILURE() << className << "." << name << " threw";
    return {};
  }
  // A conversion that gives no text becomes an empty string without failing the test, unlike an
  // exception above.
  std::string utf8 = vxjni::ToText(env, text).value_or("");
  if (text != nullptr) env->DeleteLocalRef(text);
  return utf8;
}

jstring Jvm::String(std::u16string_view text) {
  // The length is in UTF-16 units, so an emoji counts as two and no terminator is needed. The
  // caller owns the returned local reference.
  return Env()->NewString(reinterpret_cast<const jchar*>(text.data()), static_cast<jsize>(text.size()));
}

namespace {
constexpr const char* kTestHost = "org/vantorix/game/test/TestHost";

// The settings are instance fields, so both setters go through the object in the class's static
// INSTANCE. The reference returned is local and theirs to delete.
jobject HostInstance(JNIEnv* env, jclass cls) {
  jfieldID instance = env->GetStaticFieldID(cls, "INSTANCE", "Lorg/vantorix/game/test/TestHost;");
  return env->GetStaticObjectField(cls, instance);
}
}  // namespace

void Jvm::SetHostBool(const char* field, bool value) {
  JNIEnv* env = Env();
  jclass cls = env->FindClass(kTestHost);
  jobject host = HostInstance(env, cls);
  // The field name must be that of a boolean in the Java class.
  env->SetBooleanField(host, env->GetFieldID(cls, field, "Z"), value ? JNI_TRUE : JNI_FALSE);
  EXPECT_FALSE(Failed(env)) << field;
  env->DeleteLocalRef(host);
  env->DeleteLocalRef(cls);
}

void Jvm::SetHostVersion(std::u16string_view version) {
  JNIEnv* env = Env();
  jclass cls = env->FindClass(kTestHost);
  jobject host = HostInstance(env, cls);
  jstring text = String(version);
  env->SetObjectField(host, env->GetFieldID(cls, "version", "Ljava/lang/String;"), text);
  EXPECT_FALSE(Failed(env));
  // The host's field now keeps the string reachable, so the local reference can go.
  env->DeleteLocalRef(text);
  env->DeleteLocalRef(host);
  env->DeleteLocalRef(cls);
}

std::vector<std::string> Jvm::TakeHostCalls() {
  std::vector<std::string> calls;
  std::stringstream joined(CallString(kTestHost, "takeCalls", "()Ljava/lang/String;"));
  // Entries arrive joined by commas: PrepareAd,ShowAd gives two, and an empty text gives an empty
  // list. An entry must therefore hold no comma itself, which is why a flag follows a colon.
  for (std::string call; std::getline(joined, call, ',');) calls.push_back(call);
  return calls;
}

}  // namespace jnitest
