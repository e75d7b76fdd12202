// Static Java calls from the game thread: argument and result types follow the method's
// signature; a pending Java exception is cleared and the call answers nothing.
#include "jni/JniHost.h"

#include <type_traits>

#include "Engine/base/Log.h"

namespace vxjni {
namespace {

// The type letters of a signature's parameters ("Ljava/lang/String;" becomes 'L') and its
// result letter; false when the signature holds a type the bridge does not carry.
bool ParseSignature(const std::string& signature, std::string& params, char& result) {
  // For example, "(ILjava/lang/String;)Z" gives the parameters "IL" and the result 'Z'. Letters
  // are appended to params, so the caller passes it in empty.
  if (signature.empty() || signature[0] != '(') return false;
  size_t i = 1;
  // Reads one type at i and moves i past it, for parameters and the result alike.
  auto readType = [&](char& letter) {
    if (i >= signature.size()) return false;
    letter = signature[i];
    if (letter == 'L') {
      const size_t end = signature.find(';', i);
      // String is the only class carried. The compared length includes the semicolon, so a longer
      // or shorter class name does not match.
      if (end == std::string::npos || signature.compare(i, end - i + 1, "Ljava/lang/String;") != 0)
        return false;
      i = end + 1;
      return true;
    }
    ++i;
    // Arrays, floats and the other primitive types end here as false.
    return letter == 'Z' || letter == 'I' || letter == 'J' || letter == 'V';
  };
  while (i < signature.size() && signature[i] != ')') {
    char letter = 0;
    // 'V' is a valid letter for readType but makes sense only as a result.
    if (!readType(letter) || letter == 'V') return false;
    params.push_back(letter);
  }
  if (i >= signature.size()) return false;
  ++i;
  // Nothing may follow the result: "()VI" is refused.
  return readType(result) && i == signature.size();
}

// The desktop JDK declares the out-parameter as void**, the phone's NDK as JNIEnv**.
template <typename VM>
jint Attach(VM* vm, JNIEnv** env) {
  // Only the branch that fits the header in use is compiled, which works because VM is a template
  // parameter; in a plain function both branches would have to compile.
  if constexpr (std::is_invocable_v<decltype(&VM::AttachCurrentThread), VM*, JNIEnv**, void*>) {
    return vm->AttachCurrentThread(env, nullptr);
  } else {
    return vm->AttachCurrentThread(reinterpret_cast<void**>(env), nullptr);
  }
}

// Most JNI calls must not be made while an exception is pending, so this runs after each step that
// can throw.
bool ClearException(JNIEnv* env) {
  if (!env->ExceptionCheck()) return false;
  env->ExceptionClear();
  return true;
}

}  // namespace

std::string ToText(JNIEnv* env, jstring value) {
  if (value == nullptr) return {};
  const char* chars = env->GetStringUTFChars(value, nullptr);
  if (chars == nullptr) return {};
  // Copies the text while chars is still valid; the release below ends that.
  std::string text(chars);
  env->ReleaseStringUTFChars(value, chars);
  return text;
}

// A JNIEnv belongs to one thread, so it is looked up for each call and not stored. A thread the VM
// does not know yet is attached first.
JNIEnv* JniHost::Env() const {
  if (vm_ == nullptr) return nullptr;
  void* env = nullptr;
  if (vm_->GetEnv(&env, JNI_VERSION_1_6) == JNI_OK) return static_cast<JNIEnv*>(env);
  JNIEnv* attached = nullptr;
  return Attach(vm_, &attached) == JNI_OK ? attached : nullptr;
}

// An empty optional means that the call was refused or failed. A void method that ran answers a
// default HostValue, so success can still be told apart.
std::optional<vx::HostValue> JniHost::CallStatic(const std::string& className, const std::string& method,
                                                 const std::string& signature,
                                                 const std::vector<vx::HostValue>& args) {
  std::string params;
  char result = 0;
  if (!ParseSignature(signature, params, result) || params.size() != args.size()) {
    vx::EngineLog(vx::LogPriority::kWarn, "JniHost: %s.%s%s is not a call the bridge carries",
                  className.c_str(), method.c_str(), signature.c_str());
    return std::nullopt;
  }
  JNIEnv* env = Env();
  if (env == nullptr) return std::nullopt;
  // A bare class name gets the host package in front and one with a slash is used as it is. No
  // separator is added, so kHostPackage must end in a slash.
  const std::string qualified =
      className.find('/') == std::string::npos ? kHostPackage + className : className;
  jclass cls = env->FindClass(qualified.c_str());
  if (ClearException(env) || cls == nullptr) return std::nullopt;
  jmethodID id = env->GetStaticMethodID(cls, method.c_str(), signature.c_str());
  if (ClearException(env) || id == nullptr) {
    env->DeleteLocalRef(cls);
    return std::nullopt;
  }

  std::vector<jvalue> values(args.size());
  std::vector<jstring> strings;
  bool typesMatch = true;
  for (size_t n = 0; n < args.size(); ++n) {
    const vx::HostValue& arg = args[n];
    switch (params[n]) {
      case 'Z':
        // The flag is updated before std::get runs, so a wrong type never throws. Types must match
        // exactly: an int32_t for a 'J' parameter is a mismatch and is not widened.
        typesMatch &= std::holds_alternative<bool>(arg);
        if (typesMatch) values[n].z = std::get<bool>(arg) ? JNI_TRUE : JNI_FALSE;
        break;
      case 'I':
        typesMatch &= std::holds_alternative<int32_t>(arg);
        if (typesMatch) values[n].i = std::get<int32_t>(arg);
        break;
      case 'J':
        typesMatch &= std::holds_alternative<int64_t>(arg);
        if (typesMatch) values[n].j = std::get<int64_t>(arg);
        break;
      // Only 'L' is left, as ParseSignature lets no other letter through.
      default:
        typesMatch &= std::holds_alternative<std::string>(arg);
        if (typesMatch) {
          strings.push_back(env->NewStringUTF(std::get<std::string>(arg).c_str()));
          values[n].l = strings.back();
        }
        break;
    }
    // Leaves the loop without returning, so that the strings made so far are still released below.
    if (!typesMatch) break;
  }

  std::optional<vx::HostValue> answer;
  if (typesMatch) {
    switch (result) {
      case 'V':
        env->CallStaticVoidMethodA(cls, id, values.data());
        answer = vx::HostValue{};
        break;
      case 'Z':
        answer = vx::HostValue{env->CallStaticBooleanMethodA(cls, id, values.data()) == JNI_TRUE};
        break;
      case 'I':
        answer = vx::HostValue{static_cast<int32_t>(env->CallStaticIntMethodA(cls, id, values.data()))};
        break;
      case 'J':
        answer = vx::HostValue{static_cast<int64_t>(env->CallStaticLongMethodA(cls, id, values.data()))};
        break;
      default: {
        auto text = static_cast<jstring>(env->CallStaticObjectMethodA(cls, id, values.data()));
        // If the method threw, text is null and ToText returns without touching JNI, so this is
        // allowed before the exception is cleared.
        answer = vx::HostValue{ToText(env, text)};
        if (text != nullptr) env->DeleteLocalRef(text);
        break;
      }
    }
    // After an exception the returned value means nothing, so the answer is dropped.
    if (ClearException(env)) answer.reset();
  }
  // Local references are freed by hand because a native thread attached to the VM does not return
  // to Java, where they would be freed for it; they would pile up call after call.
  for (jstring s : strings) env->DeleteLocalRef(s);
  env->DeleteLocalRef(cls);
  return answer;
}

}  // namespace vxjni
