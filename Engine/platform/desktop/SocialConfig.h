// SocialConfig: where the desktop social backend finds the provider and how it signs in, read
// from the settings (see docs/formats/settings.md):
//   socialGraphUrl          the graph base address, ending in '/'; the authorise page is
//                           "oauth/authorize" and the token endpoint "oauth/token" below it
//   socialAppId             the client id of the game at the provider
//   socialLoginPermissions  the read permissions a log-in asks for
//   socialBrowser           the command (program and arguments) that opens the authorise page;
//                           the link is added as its last argument; empty: the system's opener
//   socialTestUser          "ID" or "ID:Name": without socialBrowser, this user answers the
//                           authorise page directly (headless runs and tests)
//   socialTestDecline       permissions the test user refuses; "login" refuses the sign-in
//   socialLoginSeconds      how long a sign-in waits for the redirect
#pragma once

#include <string>
#include <vector>

namespace vx {

struct SocialConfig {
  std::string graphUrl;
  std::string clientId = "vantorix-desktop";
  std::vector<std::string> loginPermissions{"public_profile", "user_friends"};
  std::vector<std::string> browser;
  std::string testUser;  // the id part
  std::vector<std::string> testDecline;
  int loginTimeoutMs = 300000;
  std::string tokenFile;  // empty: nothing is kept between runs

  std::string AuthorizeUrl() const { return graphUrl + "oauth/authorize"; }
  std::string TokenUrl() const { return graphUrl + "oauth/token"; }
  bool AnswersAsTestUser() const { return browser.empty() && !testUser.empty(); }

  // From the settings; the token file in the writable directory.
  static SocialConfig FromSettings();
};

}  // namespace vx
