// MyServiceMgr: the account calls up to their requests, and the per-run published and
// forum-link flags.
#include "Base/MySingleton.h"
#include "Keep/ExtraKeep.h"
#include "Keep/MyRoleKeep.h"
#include "Keep/RoleOwnKeep.h"
#include "Keep/SkillKeep.h"
#include "PreMgr/MyGlobalDataMgr.h"
#include "Service/MyServiceMgr.h"
#include "Service/ServiceParams.h"

namespace {
MyRoleKeep* Role() {
  return MySingleton<MyRoleKeep>::GetInstance();
}
MyGlobalDataMgr* Global() {
  return MySingleton<MyGlobalDataMgr>::GetInstance();
}

// The profile as the two link calls send it; `second` is "FBObjID" (keep local data, with the
// found id) or "FBID" (new record, with the user id and the name).
void LinkObject(ServiceParams& params, bool newRecord) {
  MyRoleKeep* role = Role();
  const PlayerBaseInfo& base = role->GetBaseInfo();
  SkillKeep& skills = role->GetSkillKeep();
  params.Str("ObjID", role->GetAccountID());
  if (newRecord) {
    params.Str("FBID", role->GetFacebookToken()).Str("Name", role->GetName());
  } else {
    params.Str("FBObjID", Global()->foundFacebookID_);
  }
  params.Str("RoleZip", role->GetRoleOwnKeep().GetFlags())
      .Int("RoleID", base.roleID_)
      .Str("SkillZip", std::string(skills.GetZipData(), static_cast<size_t>(skills.GetLength())))
      .Int("LV", role->GetLevel())
      .Int("EXP", base.exp_)
      .Int("Money", base.money_)
      .Int("Diamond", base.diamond_)
      .Int("AllGames", base.allGames_)
      .Int("WinGames", base.winGames_)
      .Int("AllQAs", base.allQAs_)
      .Int("WinQAs", base.winQAs_)
      .Int("WinMoney", base.winMoney_)
      .Int("Friends", base.friendNumber_)
      .Int("BuffScore", role->GetScoreBonus())
      .Str("ExtraZip", role->GetExtraKeep().GetText());
}
}  // namespace

void MyServiceMgr::CreateAccount(const char* facebookToken, const char* name) {
  if (!IsNetworkLink()) {
    APICommonFinish(eAPICreateAccount, eResultNotLinked);
    return;
  }
  ServiceParams params;
  params.Str("FBID", facebookToken != nullptr ? facebookToken : "").Str("Name", name != nullptr ? name : "");
  Send(eSIDCreateAccount, params);
}

void MyServiceMgr::Login() {
  if (!IsNetworkLink()) {
    APICommonFinish(eAPILogin, eResultNotLinked);
    return;
  }
  if (loggedIn_) {
    APICommonFinish(eAPILogin, eResultLoggedIn);
    return;
  }
  if (!Role()->IsLinked()) {
    APICommonFinish(eAPILogin, eResultSuccess);
    return;
  }
  ServiceParams params;
  Identity(params);
  Send(eSIDLogin, params);
}

void MyServiceMgr::GetFBID(const char* facebookToken) {
  (void)facebookToken;  // every caller has just stored it in the profile
  if (!IsNetworkLink()) {
    APICommonFinish(eAPIGetFBID, eResultNotLinked);
    return;
  }
  ServiceParams params;
  params.Str("FBID", Role()->GetFacebookToken());
  Send(eSIDGetFBID, params);
}

void MyServiceMgr::LinkFacebook(bool keepServerData) {
  if (keepServerData) {
    if (!IsNetworkLink()) {
      APICommonFinish(eAPILinkFromServer, eResultNotLinked);
      return;
    }
    ServiceParams params;
    params.Str("ObjID", Role()->GetAccountID()).Str("FBObjID", Global()->foundFacebookID_);
    Send(eSIDLinkFromServer, params);
    return;
  }
  Role()->GetExtraKeep().UpdateJson();
  const bool newRecord = !Role()->IsLinked();
  if (!IsNetworkLink()) {
    APICommonFinish(newRecord ? eAPILinkFromNew : eAPILinkFromLocal, eResultNotLinked);
    return;
  }
  ServiceParams params;
  LinkObject(params, newRecord);
  Send(newRecord ? eSIDLinkFromNew : eSIDLinkFromLocal, params);
}

void MyServiceMgr::RefreshFromServer() {
  if (!IsNetworkLink()) {
    APICommonFinish(eAPIRefreshFromServer, eResultNetworkLose);
    return;
  }
  if (!Role()->IsLinked()) {
    APICommonFinish(eAPIRefreshFromServer, eResultNotLinked);
    return;
  }
  ServiceParams params;
  Identity(params);
  Send(eSIDRefreshFromServer, params);
}

void MyServiceMgr::PublishVersionRequest() {
  PublishResponse(1);
}

void MyServiceMgr::PublishResponse(int published) {
  Global()->published_ = published != 0;
}

void MyServiceMgr::DoriLinkOnRequest() {
  DoriLinkOnResponse(1);
}

void MyServiceMgr::DoriLinkOnResponse(int on) {
  Global()->forumLink_ = on != 0;
}
