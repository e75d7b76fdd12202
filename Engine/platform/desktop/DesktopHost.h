// DesktopHost: the host of the desktop program, in place of the phone's Java host.
// Implements, for the bridge class "JniItf":
//   C2JIsNetworkLink ()Z                    — the "network" setting
//   PrepareAd ()V, ShowAdBanner (Z)V,
//   ShowAd ()V, ShowVideoAd ()V             — logged (there are no advertisements here)
//   GetAppVersion ()Ljava/lang/String;      — the "appVersion" setting when not empty, else the
//                                           build's version
// Every other class, method or signature is missing.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "Engine/platform/HostBridge.h"

namespace vx {

class DesktopHost : public HostBackend {
 public:
  static constexpr const char* kBridgeClass = "JniItf";

  DesktopHost();
  std::optional<HostValue> CallStatic(const std::string& className, const std::string& method,
                                      const std::string& signature,
                                      const std::vector<HostValue>& args) override;

 private:
  using Method = std::function<HostValue(const std::vector<HostValue>&)>;
  std::map<std::string, Method> methods_;  // by "class.method signature"
};

}  // namespace vx
