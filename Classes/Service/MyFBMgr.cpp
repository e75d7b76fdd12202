// MyFBMgr.
#include "Service/MyFBMgr.h"

#include <rapidjson/document.h>

#include <algorithm>

#include "Base/MyDebug.h"
#include "Base/MySingleton.h"
#include "Engine/base/BoundedJson.h"
#include "Engine/platform/Settings.h"
#include "Keep/MyRoleKeep.h"
#include "PreMgr/MyGlobalDataMgr.h"
#include "PreMgr/MyUIMgr.h"
#include "Service/MyServiceMgr.h"

namespace {
// Runs each social request as one remembered action: a public call stores action_ and enters
// FBLoginThenDoAction, which performs it at once or starts a log-in whose callback performs it. A
// missing permission stops the action until onPermission re-enters FBDoAction. Replies arrive in
// the listener callbacks, where onAPI tells them apart by tag; player data ends in OnUserData and
// friend lists in OnFriends, which store it and call MyServiceMgr. A finished action stays in
// action_ until another replaces it or Create resets it.
constexpr const char* kInviteTitle = "Vantorix tittle";
constexpr const char* kInviteText = "vantorix context.";
constexpr const char* kFriendFields = "id,name,picture.type(square).width(100).height(100)";
constexpr int kShareLinkType = 1;

vx::SocialPlugin& Plugin() {
  return vx::SocialPlugin::Get();
}

// A parse error as text: the reason and where it happened.
std::string Describe(const rapidjson::ParseResult& result) {
  return vx::BoundedJson::Describe(result) + " at " + std::to_string(result.Offset());
}

// The order is that of the ids as text, so "10" comes before "9".
std::vector<FriendData> InMapOrder(const std::map<std::string, FriendData>& friends) {
  std::vector<FriendData> list;
  list.reserve(friends.size());
  for (const auto& [id, f] : friends) list.push_back(f);
  return list;
}
}  // namespace

MyFBMgr::~MyFBMgr() {
  // The plug-in has one listener slot, so it is cleared only while this manager holds it; another
  // object's registration is left alone.
  if (Plugin().GetListener() == this) Plugin().RemoveListener();
}

void MyFBMgr::Create() {
  action_ = eFBActionNone;
  createAccountMode_ = false;
}

void MyFBMgr::Destroy() {
  if (Plugin().GetListener() == this) Plugin().RemoveListener();
}

void MyFBMgr::FBLink() {
  action_ = eFBActionLink;
  FBLoginThenDoAction();
}

void MyFBMgr::FBShare(const std::string& link, const std::string& title, const std::string& text,
                      const std::string& pictureLink) {
  // Kept in a member because the share may run much later, from onLogin, when the caller's strings
  // may be gone.
  share_ = {kShareLinkType, link, title, text, pictureLink};
  action_ = eFBActionShare;
  FBLoginThenDoAction();
}

void MyFBMgr::FBInviteFriendsWithID() {
  action_ = eFBActionInviteWithID;
  FBLoginThenDoAction();
}

void MyFBMgr::FBInviteFriendsWithDialog() {
  action_ = eFBActionInviteWithDialog;
  FBLoginThenDoAction();
}

void MyFBMgr::FBGetFriends() {
  action_ = eFBActionGetFriends;
  FBLoginThenDoAction();
}

// Takes the listener slot before anything is asked, since the results come back through its
// callbacks. When the player is logged out, nothing more happens until onLogin reports success.
void MyFBMgr::FBLoginThenDoAction() {
  if (Plugin().GetListener() != this) {
    Plugin().RemoveListener();
    Plugin().SetListener(this);
  }
  if (Plugin().IsLoggedIn()) {
    // False says no log-in has just happened, so a link has to request the user record itself.
    FBDoAction(false);
  } else {
    Plugin().Login();
  }
}

void MyFBMgr::FBDoAction(bool afterLogin) {
  switch (action_) {
    case eFBActionLink:
      // After a log-in the plug-in delivers the user record by itself.
      if (!afterLogin) Plugin().Api("me", "GET", {}, kTagMyInfo);
      break;
    case eFBActionShare:
      Plugin().Share(share_);
      break;
    case eFBActionInviteWithID:
      // When the permission is missing, the check has already asked for it and this pass sends
      // nothing. A later grant runs the same case again, and the check then succeeds. The other
      // two guarded actions work the same way.
      if (FBCheckPermission(kPermissionFriends))
        Plugin().Api("/me/invitable_friends", "GET", {{"fields", "id,name"}}, kTagInviteWithID);
      break;
    case eFBActionInviteWithDialog:
      if (FBCheckPermission(kPermissionFriends)) {
        vx::Settings& settings = vx::Settings::Get();
        Plugin().InviteFriends(settings.GetString("inviteAppLink"), settings.GetString("invitePreviewUrl"));
      }
      break;
    case eFBActionGetFriends:
      if (FBCheckPermission(kPermissionFriends))
        Plugin().Api("/me/friends", "GET", {{"fields", kFriendFields}}, kTagGetFriends);
      break;
    default:
      break;
  }
}

bool MyFBMgr::FBCheckPermission(const std::string& permission) {
  const std::vector<std::string> granted = Plugin().GetPermissionList();
  if (std::find(granted.begin(), granted.end(), permission) != granted.end()) return true;
  // Publish and read permissions go through separate plug-in requests. A name that is none of the
  // three known ones is refused without asking.
  if (permission == kPermissionPublish) {
    Plugin().RequestPublishPermissions({permission});
  } else if (permission == kPermissionFriends || permission == kPermissionProfile) {
    Plugin().RequestReadPermissions({permission});
  }
  return false;
}

void MyFBMgr::onLogin(bool ok, const std::string& message) {
  (void)message;
  // A failed log-in leaves action_ set but does not retry it.
  if (ok) FBDoAction(true);
}

void MyFBMgr::onPermission(bool ok, const std::string& message) {
  (void)message;
  // Passing true is harmless to the actions that wait for a permission, because only the link case
  // looks at the flag.
  if (ok) FBDoAction(true);
}

// Does not look at action_: a user record delivered after a log-in that began with a share or an
// invite also updates the role and makes the account call.
void MyFBMgr::onGetUserInfo(const vx::SocialUser& user) {
  name_ = user.name;
  OnUserData();
}

void MyFBMgr::onAPI(const std::string& tag, const std::string& jsonText) {
  if (tag == kTagMyInfo) {
    // The result is not checked: an unreadable reply keeps the earlier name_, and OnUserData still
    // runs, as the id comes from the plug-in and not from this text.
    ReadNameFromJson(jsonText);
    OnUserData();
  } else if (tag == kTagGetFriends) {
    // An unreadable list is not an empty one: the friends' numbers stay not loaded.
    std::map<std::string, FriendData> friends;
    if (ReadFBFriendDataFromJson(jsonText, friends)) OnFriends(InMapOrder(friends));
  } else if (tag == kTagInviteWithID) {
    std::map<std::string, FriendData> friends;
    ReadFBFriendDataFromJson(jsonText, friends);
    std::vector<std::string> ids;
    ids.reserve(friends.size());
    // The map holds an id once, so a friend repeated in the reply is invited once.
    for (const auto& [id, f] : friends) ids.push_back(id);
    Plugin().InviteFriendsWithInviteIds(ids, kInviteTitle, kInviteText);
  }
}

void MyFBMgr::onFetchFriends(bool ok, const std::string& message) {
  (void)message;
  if (!ok) return;
  std::vector<FriendData> friends;
  // Unlike the lists read in onAPI, this one keeps the plug-in's own order and any repeated ids.
  for (const vx::SocialFriend& f : Plugin().GetFriends()) {
    FriendData data;
    data.facebookID_ = f.id;
    data.name_ = f.name;
    data.pictureUrl_ = f.pictureUrl;
    friends.push_back(std::move(data));
  }
  OnFriends(friends);
}

void MyFBMgr::onSharedSuccess(const std::string& message) {
  (void)message;
}
void MyFBMgr::onSharedFailed(const std::string& message) {
  (void)message;
}
void MyFBMgr::onSharedCancel() {}
void MyFBMgr::onRequestInvitableFriends(const std::string& jsonText) {
  (void)jsonText;
}
void MyFBMgr::onInviteFriendsWithInviteIdsResult(bool ok, const std::string& message) {
  (void)ok;
  (void)message;
}
void MyFBMgr::onInviteFriendsResult(bool ok, const std::string& message) {
  (void)ok;
  (void)message;
}

bool MyFBMgr::ReadNameFromJson(const std::string& text) {
  rapidjson::Document doc;
  const rapidjson::ParseResult parsed = vx::BoundedJson::Parse(doc, text);
  if (parsed.IsError()) {
    MySingleton<MyDebug>::GetInstance()->Error(
        eResultParseTable, "MyFBMgr::ReadNameFromJson parse FB Data error %s", Describe(parsed).c_str());
    return false;
  }
  // FindMember may only be called on an object, so the type is tested first. name_ is assigned
  // after all the checks, and a failed read leaves it unchanged.
  if (!doc.IsObject()) return false;
  auto name = doc.FindMember("name");
  if (name == doc.MemberEnd() || !name->value.IsString()) return false;
  name_.assign(name->value.GetString(), name->value.GetStringLength());
  return true;
}

bool MyFBMgr::ReadFBFriendDataFromJson(const std::string& text, std::map<std::string, FriendData>& friends) {
  rapidjson::Document doc;
  const rapidjson::ParseResult parsed = vx::BoundedJson::Parse(doc, text);
  if (parsed.IsError()) {
    MySingleton<MyDebug>::GetInstance()->Error(eResultParseTable,
                                               "MyFBMgr::ReadFBFriendDataFromJson parse FB Data error %s",
                                               Describe(parsed).c_str());
    return false;
  }
  if (!doc.IsObject()) return false;
  auto data = doc.FindMember("data");
  if (data == doc.MemberEnd() || !data->value.IsArray()) return false;
  // An unusable entry is skipped without failing the list: three entries of which one lacks an id
  // give two friends and true. An empty array also gives true, which onAPI relies on to tell "no
  // friends" from an unreadable reply.
  for (const rapidjson::Value& item : data->value.GetArray()) {
    if (!item.IsObject()) continue;
    auto name = item.FindMember("name");
    auto id = item.FindMember("id");
    auto picture = item.FindMember("picture");
    if (name == item.MemberEnd() || id == item.MemberEnd() || picture == item.MemberEnd()) continue;
    if (!name->value.IsString() || !id->value.IsString()) continue;
    FriendData f;
    f.facebookID_.assign(id->value.GetString(), id->value.GetStringLength());
    f.name_.assign(name->value.GetString(), name->value.GetStringLength());
    // The address sits at picture.data.url. The picture member has to exist, but if its inside has
    // another shape the friend is kept with an empty pictureUrl_.
    if (picture->value.IsObject()) {
      auto inner = picture->value.FindMember("data");
      if (inner != picture->value.MemberEnd() && inner->value.IsObject()) {
        auto url = inner->value.FindMember("url");
        if (url != inner->value.MemberEnd() && url->value.IsString())
          f.pictureUrl_.assign(url->value.GetString(), url->value.GetStringLength());
      }
    }
    // The key is looked up before the assignment moves the strings out of f. A repeated id
    // replaces the earlier entry.
    friends[f.facebookID_] = std::move(f);
  }
  return true;
}

void MyFBMgr::OnUserData() {
  MyServiceMgr* service = MySingleton<MyServiceMgr>::GetInstance();
  MyRoleKeep* role = MySingleton<MyRoleKeep>::GetInstance();
  // The service gets the mode before either account call below is made.
  service->createAccountMode_ = createAccountMode_;
  const std::string userID = Plugin().GetUserID();
  role->SetName(name_.c_str());
  role->SetFacebookToken(userID.c_str());
  // Comes after both setters, so the refresh sees the new name and token together.
  role->Refresh();
  if (createAccountMode_) {
    service->CreateAccount(userID.c_str(), name_.c_str());
  } else {
    service->GetFBID(userID.c_str());
  }
}

void MyFBMgr::OnFriends(const std::vector<FriendData>& friends) {
  MyGlobalDataMgr* global = MySingleton<MyGlobalDataMgr>::GetInstance();
  std::string ids;
  for (size_t i = 0; i < friends.size(); ++i) {
    // The separator goes before every id but the first, so 11, 12 and 13 become "11;12;13" with
    // nothing trailing. Each friend is stored before the server is asked for the numbers.
    if (i > 0) ids += ';';
    ids += friends[i].facebookID_;
    global->SetFriendFBData(friends[i]);
  }
  if (!friends.empty()) {
    MySingleton<MyServiceMgr>::GetInstance()->GetFriendData(ids.c_str());
    return;
  }
  // Nobody to ask the server about: the friends' numbers are all there (none), and the screen
  // waiting for them shows so instead of waiting for a reply that is never asked for.
  global->friendDataLoaded_ = true;
  MyUIMgr* ui = MySingleton<MyUIMgr>::GetInstance();
  ui->RunUI(ui->GetFriendsRequester(), eUIRunFriendDataReady);
}
