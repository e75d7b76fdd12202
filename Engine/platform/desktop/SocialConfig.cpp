// The social backend's settings.
#include "Engine/platform/desktop/SocialConfig.h"

#include "Engine/assets/FileUtils.h"
#include "Engine/platform/Settings.h"
#include "Engine/platform/desktop/TokenStore.h"

namespace vx {

// Builds the configuration from the settings, keeping the struct's defaults where a setting is
// absent or out of range.
SocialConfig SocialConfig::FromSettings() {
  const Settings& settings = Settings::Get();
  SocialConfig config;
  config.graphUrl = settings.GetString("socialGraphUrl");
  // The endpoint addresses are made by plain appending, so the slash must be there.
  if (!config.graphUrl.empty() && config.graphUrl.back() != '/') config.graphUrl += '/';
  config.clientId = settings.GetString("socialAppId", config.clientId);
  if (settings.Has("socialLoginPermissions"))
    config.loginPermissions = settings.GetStringList("socialLoginPermissions");
  config.browser = settings.GetStringList("socialBrowser");
  const std::string testUser = settings.GetString("socialTestUser");
  // "7:Ann" gives "7"; without a colon the whole text is kept.
  config.testUser = testUser.substr(0, testUser.find(':'));
  config.testDecline = settings.GetStringList("socialTestDecline");
  const int64_t seconds = settings.GetInt("socialLoginSeconds", config.loginTimeoutMs / 1000);
  // Outside 1 to 3600 seconds the default stays; the bound also keeps the product within int.
  if (seconds > 0 && seconds <= 3600) config.loginTimeoutMs = static_cast<int>(seconds * 1000);
  const std::string& dir = FileUtils::Get().GetWritablePath();
  if (!dir.empty()) config.tokenFile = dir + (dir.back() == '/' ? "" : "/") + TokenStore::kFileName;
  return config;
}

}  // namespace vx
