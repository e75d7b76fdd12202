// NullSocialPlugin: the social plug-in in force until a platform installs its own.
#pragma once

#include <string>
#include <vector>

#include "Engine/platform/SocialPlugin.h"

namespace vx {

// Stands in where no social network is reachable: never logged in, a log-in is refused, requests
// and dialogs do nothing.
class NullSocialPlugin : public SocialPlugin {
 public:
  bool IsLoggedIn() const override { return false; }
  void Login() override;
  void Api(const std::string&, const std::string&, const Params&, const std::string&) override {}
  void Share(const SocialShareContent&) override {}
  void InviteFriends(const std::string&, const std::string&) override {}
  void InviteFriendsWithInviteIds(const std::vector<std::string>&, const std::string&,
                                  const std::string&) override {}
  std::vector<std::string> GetPermissionList() const override { return {}; }
  void RequestReadPermissions(const std::vector<std::string>&) override {}
  void RequestPublishPermissions(const std::vector<std::string>&) override {}
  std::string GetUserID() const override { return {}; }
  std::vector<SocialFriend> GetFriends() const override { return {}; }
};

}  // namespace vx
