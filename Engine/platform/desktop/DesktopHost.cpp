// DesktopHost: native answers to the host methods the game calls.
#include "Engine/platform/desktop/DesktopHost.h"

#include "Engine/base/Log.h"
#include "Engine/platform/Settings.h"

namespace vx {

namespace {

// Answers host calls from a table that maps a key of class, method and signature to a lambda. The
// constructor fills the table and CallStatic builds its key with the same KeyOf, so all three
// parts must match exactly, as in "JniItf.ShowAdBanner (Z)V". Answers that come from settings are
// read at call time, not when the host is built.
std::string KeyOf(const std::string& className, const std::string& method, const std::string& signature) {
  return className + "." + method + " " + signature;
}

HostValue LogAd(const char* what) {
  EngineLog(LogPriority::kInfo, "DesktopHost: %s (no advertisements on the desktop)", what);
  return {};
}

}  // namespace

DesktopHost::DesktopHost() {
  methods_[KeyOf(kBridgeClass, "C2JIsNetworkLink", "()Z")] = [](const std::vector<HostValue>&) -> HostValue {
    return Settings::Get().GetBool("network", false);
  };
  methods_[KeyOf(kBridgeClass, "PrepareAd", "()V")] = [](const std::vector<HostValue>&) {
    return LogAd("PrepareAd");
  };
  methods_[KeyOf(kBridgeClass, "ShowAdBanner", "(Z)V")] = [](const std::vector<HostValue>& args) {
    // The type is checked before std::get, which would throw on another alternative; a missing or
    // non-bool argument counts as hide.
    const bool show = !args.empty() && std::holds_alternative<bool>(args[0]) && std::get<bool>(args[0]);
    return LogAd(show ? "ShowAdBanner show" : "ShowAdBanner hide");
  };
  methods_[KeyOf(kBridgeClass, "ShowAd", "()V")] = [](const std::vector<HostValue>&) {
    return LogAd("ShowAd");
  };
  methods_[KeyOf(kBridgeClass, "ShowVideoAd", "()V")] = [](const std::vector<HostValue>&) {
    return LogAd("ShowVideoAd");
  };
  methods_[KeyOf(kBridgeClass, "GetAppVersion", "()Ljava/lang/String;")] =
      [](const std::vector<HostValue>&) -> HostValue {
    const std::string version = Settings::Get().GetString("appVersion");
    return version.empty() ? std::string(VX_ENGINE_VERSION) : version;
  };
}

std::optional<HostValue> DesktopHost::CallStatic(const std::string& className, const std::string& method,
                                                 const std::string& signature,
                                                 const std::vector<HostValue>& args) {
  auto it = methods_.find(KeyOf(className, method, signature));
  // An empty optional means the method is unknown, which differs from the default HostValue a void
  // method returns.
  if (it == methods_.end()) return std::nullopt;
  return it->second(args);
}

}  // namespace vx
