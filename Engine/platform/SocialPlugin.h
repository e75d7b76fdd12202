// SocialPlugin: the social-network plug-in the game signs in with, reads the player's and the
// friends' data through and shares and invites with. The game sees only this interface; a
// platform installs its backend with SocialPlugin::Install. Results arrive at the one installed
// listener on the game thread. Without a backend the null plug-in (platform/null) answers: its
// log-in is refused.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace vx {

struct SocialUser {
  std::string id;
  std::string name;
};

struct SocialFriend {
  std::string id;
  std::string name;
  std::string pictureUrl;
};

struct SocialShareContent {
  int linkType = 0;
  std::string link;
  std::string title;
  std::string text;
  std::string imageUrl;
};

// The listener's operations, in the order the plug-in declares them.
class SocialListener {
 public:
  virtual ~SocialListener() = default;
  virtual void onLogin(bool ok, const std::string& message) = 0;
  virtual void onSharedSuccess(const std::string& message) = 0;
  virtual void onSharedFailed(const std::string& message) = 0;
  virtual void onSharedCancel() = 0;
  virtual void onAPI(const std::string& tag, const std::string& jsonText) = 0;
  virtual void onPermission(bool ok, const std::string& message) = 0;
  virtual void onFetchFriends(bool ok, const std::string& message) = 0;
  virtual void onRequestInvitableFriends(const std::string& jsonText) = 0;
  virtual void onInviteFriendsWithInviteIdsResult(bool ok, const std::string& message) = 0;
  virtual void onInviteFriendsResult(bool ok, const std::string& message) = 0;
  virtual void onGetUserInfo(const SocialUser& user) = 0;
};

class SocialPlugin {
 public:
  using Params = std::map<std::string, std::string>;

  virtual ~SocialPlugin() = default;

  // The installed plug-in (the null plug-in until a platform installs one).
  static SocialPlugin& Get();
  // Installs a backend (null restores the null plug-in). Returns the one it replaced.
  static std::unique_ptr<SocialPlugin> Install(std::unique_ptr<SocialPlugin> plugin);

  SocialListener* GetListener() const { return listener_; }
  void SetListener(SocialListener* listener) { listener_ = listener; }
  void RemoveListener() { listener_ = nullptr; }

  // Called once at launch, before anything else is asked of the plug-in.
  virtual void Init() {}
  virtual bool IsLoggedIn() const = 0;
  virtual void Login() = 0;
  virtual void Api(const std::string& path, const std::string& method, const Params& params,
                   const std::string& tag) = 0;
  virtual void Share(const SocialShareContent& content) = 0;
  virtual void InviteFriends(const std::string& appLink, const std::string& previewUrl) = 0;
  virtual void InviteFriendsWithInviteIds(const std::vector<std::string>& ids, const std::string& title,
                                          const std::string& text) = 0;
  virtual std::vector<std::string> GetPermissionList() const = 0;
  virtual void RequestReadPermissions(const std::vector<std::string>& permissions) = 0;
  virtual void RequestPublishPermissions(const std::vector<std::string>& permissions) = 0;
  virtual std::string GetUserID() const = 0;
  virtual std::vector<SocialFriend> GetFriends() const = 0;

 private:
  SocialListener* listener_ = nullptr;
};

}  // namespace vx
