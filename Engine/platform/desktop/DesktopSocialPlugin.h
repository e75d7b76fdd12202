// DesktopSocialPlugin: the social plug-in of the desktop program, talking to an OAuth 2.0
// provider and its graph (SocialConfig says where). It implements:
//   Login                      an authorisation for the log-in permissions (OAuthFlow), then the
//                              granted list ("me/permissions") and the user record ("me");
//                              onLogin(true) then onGetUserInfo, or onLogin(false, why)
//   RequestRead/PublishPermissions
//                              an authorisation for the granted permissions and the asked ones;
//                              onPermission(all asked are granted, why); a grant made by
//                              another account than the signed-in one is refused
//   GetPermissionList, IsLoggedIn, GetUserID
//                              from the signed-in account, kept in the token store between runs
//   Api                        a graph request with the tag; onAPI(tag, reply text) — the reply,
//                              or an error object in the provider's shape; lists come whole
//                              (SocialGraph); "me/friends" also fills GetFriends
//   Share                      "dialog/share" with the content; onSharedSuccess/onSharedFailed
//   InviteFriends              "dialog/app_invite"; onInviteFriendsResult
//   InviteFriendsWithInviteIds "me/apprequests"; onInviteFriendsWithInviteIdsResult
// The provider answering that the token is not valid (401) signs the account out. Every result
// reaches the listener on the game thread, after the call that asked for it has returned.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Engine/platform/SocialPlugin.h"
#include "Engine/platform/desktop/OAuthFlow.h"
#include "Engine/platform/desktop/SocialConfig.h"
#include "Engine/platform/desktop/SocialGraph.h"
#include "Engine/platform/desktop/TokenStore.h"

namespace vx {

class DesktopSocialPlugin : public SocialPlugin {
 public:
  explicit DesktopSocialPlugin(SocialConfig config);
  ~DesktopSocialPlugin() override;

  // Takes up the account kept by an earlier run.
  void Init() override;
  bool IsLoggedIn() const override { return !login_.accessToken.empty(); }
  void Login() override;
  void Api(const std::string& path, const std::string& method, const Params& params,
           const std::string& tag) override;
  void Share(const SocialShareContent& content) override;
  void InviteFriends(const std::string& appLink, const std::string& previewUrl) override;
  void InviteFriendsWithInviteIds(const std::vector<std::string>& ids, const std::string& title,
                                  const std::string& text) override;
  std::vector<std::string> GetPermissionList() const override { return login_.granted; }
  void RequestReadPermissions(const std::vector<std::string>& permissions) override;
  void RequestPublishPermissions(const std::vector<std::string>& permissions) override;
  std::string GetUserID() const override { return login_.userId; }
  std::vector<SocialFriend> GetFriends() const override { return friends_; }

  // Whether an authorisation is waiting for its redirect or its token.
  bool IsSigningIn() const { return flow_ != nullptr; }
  const OAuthFlow* CurrentFlow() const { return flow_.get(); }

 private:
  enum class Purpose { kLogin, kPermission };

  void Authorise(Purpose purpose, const std::vector<std::string>& asked);
  void OnGrant(Purpose purpose, const std::vector<std::string>& asked, const OAuthFlow::Grant& grant);
  // After a new token: the granted list, then (for a log-in) the user record.
  void ReadAccount(Purpose purpose, const std::vector<std::string>& asked, StoredSocialLogin login);
  void Answer(Purpose purpose, bool ok, const std::string& message, const std::vector<std::string>& asked);
  void SignOut();
  // Runs `deliver` with the listener on a later turn of the game thread.
  void Later(std::function<void(SocialListener&)> deliver) const;
  void Publish(const std::string& path, const Params& params,
               const std::function<void(SocialListener&, bool ok, const std::string& text)>& deliver);

  SocialConfig config_;
  TokenStore store_;
  SocialGraph graph_;
  StoredSocialLogin login_;
  std::vector<SocialFriend> friends_;
  std::unique_ptr<OAuthFlow> flow_;
  Purpose flowPurpose_ = Purpose::kLogin;
  std::vector<std::string> flowAsked_;
  std::shared_ptr<char> alive_ = std::make_shared<char>();
};

}  // namespace vx
