// MyFBMgr: drives the social plug-in for the game. It logs the player in, asks for the
// permissions an action needs, reads the player's name and id, fetches the friend list, invites
// and shares. The player's data feeds the account calls; the friends go to the friend store.
// One pending action is kept: it runs after a log-in and again after a later permission grant.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "Base/Singletonable.h"
#include "Engine/platform/SocialPlugin.h"
#include "Service/FriendData.h"

enum FBActionType : int {
  eFBActionNone = 0,
  eFBActionLink = 1,
  eFBActionShare = 2,
  eFBActionInviteWithID = 3,
  eFBActionInviteWithDialog = 4,
  eFBActionGetFriends = 5,
};

class MyFBMgr : public Singletonable, public vx::SocialListener {
 public:
  static constexpr const char* kPermissionProfile = "public_profile";
  static constexpr const char* kPermissionFriends = "user_friends";
  static constexpr const char* kPermissionPublish = "publish_actions";
  static constexpr const char* kTagMyInfo = "MyInfo";
  static constexpr const char* kTagGetFriends = "GetFriends";
  static constexpr const char* kTagInviteWithID = "InviteFriendsWithID";

  ~MyFBMgr() override;

  void Create() override;
  // Stops listening, so the plug-in never calls a manager that has been shut down.
  void Destroy() override;

  void onLogin(bool ok, const std::string& message) override;
  void onSharedSuccess(const std::string& message) override;
  void onSharedFailed(const std::string& message) override;
  void onSharedCancel() override;
  void onAPI(const std::string& tag, const std::string& jsonText) override;
  void onPermission(bool ok, const std::string& message) override;
  void onFetchFriends(bool ok, const std::string& message) override;
  void onRequestInvitableFriends(const std::string& jsonText) override;
  void onInviteFriendsWithInviteIdsResult(bool ok, const std::string& message) override;
  void onInviteFriendsResult(bool ok, const std::string& message) override;
  void onGetUserInfo(const vx::SocialUser& user) override;

  void FBLink();
  void FBShare(const std::string& link, const std::string& title, const std::string& text,
               const std::string& pictureLink);
  void FBInviteFriendsWithID();
  void FBInviteFriendsWithDialog();
  void FBGetFriends();

  void FBLoginThenDoAction();
  void FBDoAction(bool afterLogin);
  // True when granted; otherwise asks for it (when it is one the game knows) and answers false.
  bool FBCheckPermission(const std::string& permission);

  // Takes the "name" of a JSON object reply as the player name; false when there is none.
  bool ReadNameFromJson(const std::string& text);
  // Adds every friend of a "data" array that has "name", "id" and "picture" to `friends`.
  static bool ReadFBFriendDataFromJson(const std::string& text, std::map<std::string, FriendData>& friends);

  int GetAction() const { return action_; }
  bool IsCreateAccountMode() const { return createAccountMode_; }
  void SetCreateAccountMode(bool on) { createAccountMode_ = on; }
  const std::string& GetName() const { return name_; }
  const vx::SocialShareContent& GetShareContent() const { return share_; }

 private:
  // The player's Facebook data has arrived: store it and create or look up the account.
  void OnUserData();
  // Stores the friends and asks the server for their numbers, naming them in the given order.
  static void OnFriends(const std::vector<FriendData>& friends);

  int action_ = eFBActionNone;
  bool createAccountMode_ = false;
  std::string name_;
  vx::SocialShareContent share_;
};
