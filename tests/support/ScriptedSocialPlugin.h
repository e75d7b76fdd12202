// A social plug-in for tests: it records every request the game makes and lets the test answer
// like the network would (log-in accepted or refused, permissions granted later, graph replies).
#pragma once

#include <string>
#include <vector>

#include "Engine/platform/SocialPlugin.h"

namespace vxtest {

class ScriptedSocialPlugin : public vx::SocialPlugin {
 public:
  struct ApiCall {
    std::string path;
    std::string method;
    Params params;
    std::string tag;
  };

  // What the plug-in answers on its own.
  bool loggedIn = false;
  bool acceptLogin = true;
  std::string userId = "fb-user-1";
  std::vector<std::string> granted;
  std::vector<vx::SocialFriend> friends;

  // What the game asked for.
  int logins = 0;
  std::vector<ApiCall> apiCalls;
  std::vector<vx::SocialShareContent> shares;
  std::vector<std::string> readRequests;
  std::vector<std::string> publishRequests;
  std::vector<std::pair<std::string, std::string>> inviteDialogs;
  std::vector<std::vector<std::string>> inviteIds;

  bool IsLoggedIn() const override { return loggedIn; }
  void Login() override {
    ++logins;
    loggedIn = acceptLogin;
    if (vx::SocialListener* listener = GetListener()) {
      listener->onLogin(acceptLogin, acceptLogin ? "ok" : "refused");
    }
  }
  void Api(const std::string& path, const std::string& method, const Params& params,
           const std::string& tag) override {
    apiCalls.push_back({path, method, params, tag});
  }
  void Share(const vx::SocialShareContent& content) override { shares.push_back(content); }
  void InviteFriends(const std::string& appLink, const std::string& previewUrl) override {
    inviteDialogs.emplace_back(appLink, previewUrl);
  }
  void InviteFriendsWithInviteIds(const std::vector<std::string>& ids, const std::string&,
                                  const std::string&) override {
    inviteIds.push_back(ids);
  }
  std::vector<std::string> GetPermissionList() const override { return granted; }
  void RequestReadPermissions(const std::vector<std::string>& permissions) override {
    readRequests.insert(readRequests.end(), permissions.begin(), permissions.end());
  }
  void RequestPublishPermissions(const std::vector<std::string>& permissions) override {
    publishRequests.insert(publishRequests.end(), permissions.begin(), permissions.end());
  }
  std::string GetUserID() const override { return userId; }
  std::vector<vx::SocialFriend> GetFriends() const override { return friends; }

  // The network answers a graph request with this text.
  void Answer(const std::string& tag, const std::string& jsonText) {
    if (vx::SocialListener* listener = GetListener()) listener->onAPI(tag, jsonText);
  }

  // The network grants a permission that was asked for.
  void Grant(const std::string& permission) {
    granted.push_back(permission);
    if (vx::SocialListener* listener = GetListener()) {
      listener->onPermission(true, permission);
    }
  }
};

}  // namespace vxtest
