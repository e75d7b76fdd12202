// NullSocialPlugin: every log-in is refused, with a log line saying why.
#include "Engine/platform/null/NullSocialPlugin.h"

#include "Engine/base/Log.h"

namespace vx {

void NullSocialPlugin::Login() {
  EngineLog(LogPriority::kInfo, "SocialPlugin: no social network on this platform, log-in refused");
  if (SocialListener* listener = GetListener()) {
    listener->onLogin(false, "no social network");
  }
}

}  // namespace vx
