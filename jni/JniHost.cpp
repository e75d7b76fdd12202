// Static Java calls from the game thread: argument and result types follow the method's
// signature. Each call runs in its own local reference frame, so nothing it creates outlives it.
#include "jni/JniHost.h"

#include <type_traits>

#include "Engine/base/Log.h"
#include "jni/Signature.h"
#include "jni/Utf16Text.h"

namespace vxjni {
namespace {

// Local references one call needs: the class, its string arguments and result, an exception.
constexpr jint kFrameCapacity = 16;

// The desktop JDK declares the out-parameter as void**, the phone's NDK as JNIEnv**.
template <typename VM>
jint Attach(VM* vm, JNIEnv** env) {
  // The branch not taken is dropped when the template is instantiated, so the compiler checks just
  // the call that fits the jni.h in use. This works because the condition depends on VM; in a
  // plain function both calls would have to compile.
  if constexpr (std::is_invocable_v<decltype(&VM::AttachCurrentThread), VM*, JNIEnv**, void*>) {
    return vm->AttachCurrentThread(env, nullptr);
  } else {
    return vm->AttachCurrentThread(reinterpret_cast<void**>(env), nullptr);
  }
}

// The exception's own description (its toString), or a plain word when that fails too.
std::string Describe(JNIEnv* env, jthrowable error) {
  // Needs the exception already cleared, as ClearException does before calling here: JNI forbids
  // calls like these while one is pending.
  jclass cls = env->GetObjectClass(error);
  jmethodID toString = env->GetMethodID(cls, "toString", "()Ljava/lang/String;");
  std::string text = "an exception";
  if (toString != nullptr) {
    auto description = static_cast<jstring>(env->CallObjectMethod(error, toString));
    // The exception check comes first because the result means nothing if toString itself threw. A
    // description over the length limit also leaves the plain word in place.
    if (!env->ExceptionCheck() && description != nullptr) text = ToText(env, description).value_or(text);
    if (description != nullptr) env->DeleteLocalRef(description);
  }
  // Drops whatever the lookup or toString raised, so describing one exception does not leave a
  // second one pending.
  env->ExceptionClear();
  env->DeleteLocalRef(cls);
  return text;
}

// Guards the std::get calls in ToJava, which throw on the wrong alternative. Nothing is converted:
// an int32_t offered for 'J' is refused. The default case means 'L', the one other letter
// ParseSignature puts in params.
bool Matches(char letter, const vx::HostValue& value) {
  switch (letter) {
    case 'Z':
      return std::holds_alternative<bool>(value);
    case 'I':
      return std::holds_alternative<int32_t>(value);
    case 'J':
      return std::holds_alternative<int64_t>(value);
    default:
      return std::holds_alternative<std::string>(value);
  }
}

jvalue ToJava(JNIEnv* env, char letter, const vx::HostValue& value) {
  jvalue v{};
  switch (letter) {
    case 'Z':
      v.z = std::get<bool>(value) ? JNI_TRUE : JNI_FALSE;
      break;
    case 'I':
      v.i = std::get<int32_t>(value);
      break;
    case 'J':
      v.j = std::get<int64_t>(value);
      break;
    default:
      // The new string is a local reference owned by the frame CallStatic has pushed; popping that
      // frame releases it.
      v.l = NewJavaString(env, std::get<std::string>(value));
      break;
  }
  return v;
}

}  // namespace

bool ClearException(JNIEnv* env, const std::string& context) {
  if (!env->ExceptionCheck()) return false;
  // The reference must be taken before the clear, after which the VM no longer hands the exception
  // out.
  jthrowable error = env->ExceptionOccurred();
  env->ExceptionClear();
  const std::string text = error != nullptr ? Describe(env, error) : "an exception";
  if (error != nullptr) env->DeleteLocalRef(error);
  vx::EngineLog(vx::LogPriority::kWarn, "JniHost: %s: %s", context.c_str(), text.c_str());
  return true;
}

std::optional<std::string> ToText(JNIEnv* env, jstring value) {
  // Null gives an empty string; nullopt is kept for a text over the limit.
  if (value == nullptr) return std::string();
  const jsize length = env->GetStringLength(value);
  if (length > kMaxTextLength) {
    vx::EngineLog(vx::LogPriority::kWarn,
                  "JniHost: a text of %d characters is longer than the bridge carries",
                  static_cast<int>(length));
    return std::nullopt;
  }
  std::u16string units(static_cast<size_t>(length), u'\0');
  // Copies the units into our own buffer, so there is no VM buffer to release afterwards.
  env->GetStringRegion(value, 0, length, reinterpret_cast<jchar*>(units.data()));
  return Utf16ToUtf8(units);
}

jstring NewJavaString(JNIEnv* env, const std::string& text) {
  const std::u16string units = Utf8ToUtf16(text);
  // The length is passed explicitly, so a zero character inside the text does not end it.
  return env->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size()));
}

JNIEnv* JniHost::Env() const {
  if (vm_ == nullptr) return nullptr;
  void* env = nullptr;
  // Succeeds on a thread the VM already knows. Any other thread is attached below and stays
  // attached after the call, so its next call ends here.
  if (vm_->GetEnv(&env, JNI_VERSION_1_6) == JNI_OK) return static_cast<JNIEnv*>(env);
  JNIEnv* attached = nullptr;
  return Attach(vm_, &attached) == JNI_OK ? attached : nullptr;
}

void JniHost::Resolve(JNIEnv* env, const std::string& className) {
  if (env->PushLocalFrame(kFrameCapacity) != JNI_OK) return;
  Find(env, className);
  // Frees the local class reference; the global one Find stored in classes_ is unaffected.
  env->PopLocalFrame(nullptr);
}

jclass JniHost::Find(JNIEnv* env, const std::string& className) {
  // "Bridge" becomes "org/vantorix/game/Bridge", while a name with a slash is used as given. Both
  // spellings of one class therefore share one entry in classes_.
  const std::string qualified =
      className.find('/') == std::string::npos ? kHostPackage + className : className;
  if (auto kept = classes_.find(qualified); kept != classes_.end()) return kept->second;
  jclass local = env->FindClass(qualified.c_str());
  if (ClearException(env, "looking up " + qualified) || local == nullptr) return nullptr;
  // A local reference would die with the caller's frame, so the map needs a global one. Failed
  // lookups are not stored and are tried again on the next call.
  auto global = static_cast<jclass>(env->NewGlobalRef(local));
  if (global != nullptr) classes_[qualified] = global;
  return global;
}

std::optional<vx::HostValue> JniHost::CallStatic(const std::string& className, const std::string& method,
                                                 const std::string& signature,
                                                 const std::vector<vx::HostValue>& args) {
  const std::optional<Signature> types = ParseSignature(signature);
  // Arguments are checked before the VM is touched. "(ZI)V" yields params "ZI", so it takes
  // exactly a bool and an int32_t, in that order.
  bool carried = types && types->params.size() == args.size();
  for (size_t n = 0; carried && n < args.size(); ++n) carried = Matches(types->params[n], args[n]);
  if (!carried) {
    vx::EngineLog(vx::LogPriority::kWarn, "JniHost: %s.%s%s is not a call the bridge carries",
                  className.c_str(), method.c_str(), signature.c_str());
    return std::nullopt;
  }
  JNIEnv* env = Env();
  if (env == nullptr || env->PushLocalFrame(kFrameCapacity) != JNI_OK) return std::nullopt;
  std::optional<vx::HostValue> answer;
  jclass cls = Find(env, className);
  jmethodID id = cls != nullptr ? env->GetStaticMethodID(cls, method.c_str(), signature.c_str()) : nullptr;
  // ClearException has to run first, whatever id holds: a failed method lookup leaves an exception
  // pending. When Find failed, its exception is already cleared and the null id skips the call.
  if (!ClearException(env, "looking up " + className + "." + method + signature) && id != nullptr) {
    std::vector<jvalue> values;
    values.reserve(args.size());
    for (size_t n = 0; n < args.size(); ++n) values.push_back(ToJava(env, types->params[n], args[n]));
    answer = Invoke(env, cls, id, types->result, values);
    // After a throw the returned number is meaningless, so the answer is discarded.
    if (ClearException(env, "calling " + className + "." + method)) answer.reset();
  }
  // Releases the argument strings and the returned one. The answer holds C++ values alone, so it
  // outlives the frame.
  env->PopLocalFrame(nullptr);
  return answer;
}

std::optional<vx::HostValue> JniHost::Invoke(JNIEnv* env, jclass cls, jmethodID id, char result,
                                             const std::vector<jvalue>& values) {
  switch (result) {
    case 'V':
      env->CallStaticVoidMethodA(cls, id, values.data());
      // An engaged optional with a default value: a void call that succeeded stays distinct from
      // the nullopt of a failed one.
      return vx::HostValue{};
    case 'Z':
      return vx::HostValue{env->CallStaticBooleanMethodA(cls, id, values.data()) == JNI_TRUE};
    case 'I':
      return vx::HostValue{static_cast<int32_t>(env->CallStaticIntMethodA(cls, id, values.data()))};
    case 'J':
      return vx::HostValue{static_cast<int64_t>(env->CallStaticLongMethodA(cls, id, values.data()))};
    default: {
      auto text = static_cast<jstring>(env->CallStaticObjectMethodA(cls, id, values.data()));
      // Returns before ToText, which may not run with an exception pending; CallStatic logs and
      // clears it. A null String also answers nothing, not an empty text.
      if (env->ExceptionCheck() || text == nullptr) return std::nullopt;
      std::optional<std::string> utf8 = ToText(env, text);
      if (!utf8) return std::nullopt;
      return vx::HostValue{std::move(*utf8)};
    }
  }
}

}  // namespace vxjni
