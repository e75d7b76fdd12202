// MyServiceMgr: the account calls — create account, log in, the social-id look-up, the three
// links, refresh from the server and the publication state — with their replies, what their
// outcomes do, and the per-run published and forum-link flags. Only "Result" 1 of an account
// reply is acted on (the look-up also hears 112); any other value is dropped.
#include <cstring>
#include <memory>
#include <string>

#include "Engine/scene/Director.h"
#include "Engine/scene/Scheduler.h"
#include "Keep/ExtraKeep.h"
#include "Keep/PlayerBaseInfo.h"
#include "Keep/RoleOwnKeep.h"
#include "Keep/SkillKeep.h"
#include "Service/MyServiceMgr.h"
#include "Service/PDData.h"
#include "Service/ServiceContext.h"
#include "Service/ServiceOutbox.h"
#include "Service/ServiceParams.h"
#include "Service/ServiceReplyParser.h"

using service::Global;
using service::kResultNoFBProfile;
using service::kResultOk;
using service::ParseError;
using service::Role;
using service::RunUIFlag;
using service::UI;

using Status = ServiceReplyParser::Status;

namespace {

// The profile as the two link calls send it; `second` is "FBObjID" (keep local data, with the
// found id) or "FBID" (new record, with the user id and the name).
void LinkObject(ServiceParams& params, bool newRecord) {
  // Both link calls send the whole local profile, so this reads every keep as it stands now; a
  // change not yet written into its keep is missing from the request. Only the identity members
  // differ between the two forms.
  MyRoleKeep* role = Role();
  const PlayerBaseInfo& base = role->GetBaseInfo();
  SkillKeep& skills = role->GetSkillKeep();
  params.Str("ObjID", role->GetAccountID());
  if (newRecord) {
    params.Str("FBID", role->GetFacebookToken()).Str("Name", role->GetName());
  } else {
    params.Str("FBObjID", Global()->foundFacebookID_);
  }
  // The skill data goes out as pointer plus length, so its extent comes from GetLength and not
  // from a terminating zero. Level and score bonus are asked of the role, while the plain counters
  // come from the base record.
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

std::span<const MyServiceMgr::Call> MyServiceMgr::AccountCalls() {
  // Static storage is required: the returned span only points at these rows. A null outcome means
  // OnCommonFinish drops whatever code is posted for that kind. The publication row has kind 0,
  // which CallOfKind refuses, so it is reachable by service id alone.
  static constexpr Call kCalls[] = {
      {eSIDCreateAccount, eAPICreateAccount, &MyServiceMgr::CreateAccountFinish, &MyServiceMgr::ShowError,
       nullptr},
      {eSIDLogin, eAPILogin, &MyServiceMgr::LoginFinish, &MyServiceMgr::LoginOutcome, nullptr,
       kReplacesProfile},
      {eSIDGetFBID, eAPIGetFBID, &MyServiceMgr::GetFBIDFinish, nullptr, nullptr},
      {eSIDLinkFromServer, eAPILinkFromServer, &MyServiceMgr::LinkFBFromServerFinish, nullptr, nullptr,
       kReplacesProfile},
      {eSIDLinkFromLocal, eAPILinkFromLocal, &MyServiceMgr::LinkFBFromLocalFinish, nullptr, nullptr,
       kSendsProfile},
      {eSIDLinkFromNew, eAPILinkFromNew, &MyServiceMgr::LinkFBFromNewFinish,
       &MyServiceMgr::LinkFromNewOutcome, nullptr, kSendsProfile},
      {eSIDRefreshFromServer, eAPIRefreshFromServer, &MyServiceMgr::RefreshFromServerFinish,
       &MyServiceMgr::ErrorUnlessSuccess, nullptr, kReplacesProfile},
      {eSIDPublish, 0, &MyServiceMgr::GetPublishFinish, nullptr, nullptr},
  };
  return kCalls;
}

// --- Requests.

void MyServiceMgr::CreateAccount(const char* facebookToken, const char* name) {
  if (!IsNetworkLink()) {
    APICommonFinish(eAPICreateAccount, eResultNotLinked);
    return;
  }
  ServiceParams params;
  params.Str("FBID", facebookToken != nullptr ? facebookToken : "").Str("Name", name != nullptr ? name : "");
  Send(eSIDCreateAccount, params);
}

// Three cases end without a request, each through a posted outcome, so the caller hears nothing
// before this returns. CreateAccountFinish also comes here once the new ids are stored.
void MyServiceMgr::Login() {
  if (!IsNetworkLink()) {
    APICommonFinish(eAPILogin, eResultNotLinked);
    return;
  }
  if (loggedIn_) {
    APICommonFinish(eAPILogin, eResultLoggedIn);
    return;
  }
  // A profile that is not linked counts as a successful log-in: LoginOutcome then sets loggedIn_
  // and informs the top screen although nothing was sent.
  if (!Role()->IsLinked()) {
    APICommonFinish(eAPILogin, eResultSuccess);
    return;
  }
  ServiceParams params;
  Identity(params);
  Send(eSIDLogin, params);
}

// First step of linking. The reply decides the next one: no profile found, or create-account mode,
// goes straight on to LinkFacebook(false); otherwise the found profile's numbers are shown on the
// friend panel.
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

// With true, only the two ids are sent and the reply overwrites the local profile. With false, the
// local profile is sent, as a new record if the role is not linked yet, otherwise under
// foundFacebookID_, which GetFBIDFinish stores.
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
  // Read once, because the outcome kind, the identity members and the service id must all describe
  // the same form of link.
  const bool newRecord = !Role()->IsLinked();
  if (!IsNetworkLink()) {
    APICommonFinish(newRecord ? eAPILinkFromNew : eAPILinkFromLocal, eResultNotLinked);
    return;
  }
  ServiceParams params;
  LinkObject(params, newRecord);
  // Marks which kept reports this profile already contains. If the next number is 5, reports 1 to
  // 4 are covered and a successful reply drops them; a report made after this point gets 5 or more
  // and is still sent. It must therefore be taken together with the profile, before the request
  // leaves.
  linkedReportsEnd_ = Outbox().NextNumber();
  Send(newRecord ? eSIDLinkFromNew : eSIDLinkFromLocal, params);
}

// Unlike Login, an unlinked profile is a failure here, and ErrorUnlessSuccess turns it into a
// notice.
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

// Answers locally with "published" and sends nothing. The constructor calls it, so the flag is set
// from the start of the run; a publication reply can still change it through PublishResponse.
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

// --- Replies.

bool MyServiceMgr::ReadProfile(const std::string& parameter, const char* handler) {
  // All or nothing: on a parse failure the local profile stays untouched and false tells the
  // caller to skip its success step. True means UpdateData has run, though its base record still
  // waits for the game thread.
  ProfileReply p;
  if (ServiceReplyParser::Profile(parameter, p) != Status::kOk) {
    ParseError(handler, parameter);
    return false;
  }
  // These pointers belong to `p` and end with this function, so nothing that UpdateData posts may
  // rely on them.
  UpdateData(p.name.c_str(), p.ownRoles.c_str(), p.roleId, p.skill.c_str(), p.exp, p.money, p.diamond,
             p.allGames, p.winGames, p.allQAs, p.winQAs, p.winMoney, p.friends, p.extra.c_str());
  return true;
}

void MyServiceMgr::CreateAccountFinish(int result, const std::string& parameter) {
  if (result != kResultOk) return;
  std::string account, facebook;
  if (ServiceReplyParser::Account(parameter, account, facebook) != Status::kOk) {
    ParseError("CreateAccountFinish", parameter);
    return;
  }
  CreateAccountFinish(account.c_str(), facebook.c_str());
}

// The ids are stored before Login because Identity reads them from the role for the log-in
// request.
void MyServiceMgr::CreateAccountFinish(const char* accountID, const char* facebookID) {
  Role()->SetAccountID(accountID != nullptr ? accountID : "");
  Role()->SetFacebookID(facebookID != nullptr ? facebookID : "");
  Role()->Refresh();
  Login();
}

void MyServiceMgr::LoginFinish(int result, const std::string& parameter) {
  if (result != kResultOk) return;
  // The outcome is posted after ReadProfile has posted the new base record; keep this order so
  // that the record is queued ahead of LoginOutcome.
  if (ReadProfile(parameter, "LoginFinish")) APICommonFinish(eAPILogin, eResultSuccess);
}

void MyServiceMgr::GetFBIDFinish(int result, const std::string& parameter) {
  if (result == kResultNoFBProfile) {
    LinkFacebook(false);
    return;
  }
  if (result != kResultOk) return;
  FBIDReply r;
  if (ServiceReplyParser::FBID(parameter, r) != Status::kOk) {
    ParseError("GetFBIDFinish", parameter);
    return;
  }
  GetFBIDFinish(r.fbObjId.c_str(), r.level, r.money, r.diamond, r.ownRoles.c_str(), r.allGames, r.winGames);
}

void MyServiceMgr::GetFBIDFinish(const char* facebookID, int level, int64_t coins, int diamonds,
                                 const char* ownRoles, int allGames, int winGames) {
  // An empty id is treated like the "no profile" result: there is no server data to choose, so the
  // local data is linked without asking.
  if (facebookID == nullptr || facebookID[0] == '\0') {
    LinkFacebook(false);
    return;
  }
  // Stored before any link starts, since LinkFacebook and LinkObject take the id from here and not
  // from a parameter.
  Global()->foundFacebookID_ = facebookID;
  if (createAccountMode_) {
    LinkFacebook(false);
    return;
  }
  PDData data;
  data.level_ = level;
  data.money_ = coins;
  data.diamond_ = diamonds;
  // One character per role, '1' meaning owned: "10110" adds 3. A null text adds nothing.
  for (const char* c = ownRoles; c != nullptr && *c != '\0'; ++c)
    if (*c == '1') ++data.roleCount_;
  data.allGames_ = allGames;
  data.winGames_ = winGames;
  // `data` lives on this stack frame, so the panel must take what it needs during the call and not
  // keep the pointer.
  UI()->RunUI(eUIFriend, eUIRunFBIDResult, &data);
}

void MyServiceMgr::LinkFBFromServerFinish(int result, const std::string& parameter) {
  if (result != kResultOk) return;
  // Taken before UpdateData, which cannot change it, so the link names the id it asked for.
  const std::string found = Global()->foundFacebookID_;
  // The id is written only after the server's profile was read; an unreadable reply leaves the
  // link as it was.
  if (ReadProfile(parameter, "LinkFBFromServerFinish")) LinkFinish(found.c_str());
}

void MyServiceMgr::LinkFBFromLocalFinish(int result, const std::string& parameter) {
  if (result != kResultOk) return;
  std::string facebook;
  if (ServiceReplyParser::FBObjID(parameter, facebook) != Status::kOk) {
    ParseError("LinkFBFromLocalFinish", parameter);
    return;
  }
  // Only after the reply has parsed: until then the kept reports may be the server's only source
  // for those changes, and dropping them earlier could lose them.
  DropReportsInLinkedProfile();
  LinkFinish(facebook.c_str());
}

void MyServiceMgr::LinkFBFromNewFinish(int result, const std::string& parameter) {
  if (result != kResultOk) return;
  std::string facebook;
  if (ServiceReplyParser::FBObjID(parameter, facebook) != Status::kOk) {
    ParseError("LinkFBFromNewFinish", parameter);
    return;
  }
  DropReportsInLinkedProfile();
  LinkFinish(facebook.c_str());
}

void MyServiceMgr::RefreshFromServerFinish(int result, const std::string& parameter) {
  if (result != kResultOk) return;
  if (ReadProfile(parameter, "RefreshFromServerFinish")) {
    APICommonFinish(eAPIRefreshFromServer, eResultSuccess);
  }
}

void MyServiceMgr::GetPublishFinish(int result, const std::string& parameter) {
  if (result != kResultOk) return;
  int64_t published = 0;
  if (ServiceReplyParser::ResultNumber(parameter, published) != Status::kOk) {
    ParseError("GetPublishFinish", parameter);
    return;
  }
  PublishResponse(published != 0 ? 1 : 0);
}

// The id is saved at once, while the screens are refreshed in a posted step. After a link from the
// server, that step is queued behind UpdateData's record. The lambda captures nothing, so it does
// not depend on the caller's text.
void MyServiceMgr::LinkFinish(const char* facebookID) {
  Role()->SetFacebookID(facebookID != nullptr ? facebookID : "");
  Role()->Refresh();
  vx::Director::Get().GetScheduler().PerformFunctionInGameThread([] {
    Role()->InitAchievement();
    RunUIFlag(eUIFriend, eUIRunFBLinkState, false);
    UI()->RunUI(eUITop, eUIRunRefreshTop);
    UI()->RunUI(eUIInfo, eUIRunResetRoleList);
  });
}

void MyServiceMgr::UpdateData(const char* name, const char* ownRoles, uint16_t roleID, const char* skill,
                              int32_t exp, int64_t coins, int32_t diamonds, int32_t allGames,
                              int32_t winGames, int32_t allQAs, int32_t winQAs, int64_t winMoney,
                              uint16_t friends, const char* extra) {
  // Works in two stages: the name and the three keeps change immediately, the numbers travel in
  // one record to the game thread. Code that runs straight after this call can still read the old
  // coins or experience.
  MyRoleKeep* role = Role();
  role->SetName(name != nullptr ? name : "");
  auto base = std::make_unique<PlayerBaseInfo>();
  base->roleID_ = roleID;
  base->friendNumber_ = friends;
  base->exp_ = exp;
  base->diamond_ = diamonds;
  base->allGames_ = allGames;
  base->winGames_ = winGames;
  base->allQAs_ = allQAs;
  base->winQAs_ = winQAs;
  base->money_ = coins;
  base->winMoney_ = winMoney;
  base->farmTime_ = role->GetBaseInfo().farmTime_;  // the farm keeps filling from the local time
  auto text = [](const char* s) { return s != nullptr ? s : ""; };
  role->GetRoleOwnKeep().SetZipData(text(ownRoles), static_cast<int>(std::strlen(text(ownRoles))));
  role->GetSkillKeep().SetZipData(text(skill), static_cast<int>(std::strlen(text(skill))));
  role->GetExtraKeep().ReadFinish(text(extra), static_cast<int>(std::strlen(text(extra))));
  // Shared ownership keeps the lambda copyable, which a captured unique_ptr would prevent. The
  // role takes a unique_ptr, so the lambda hands it a fresh copy.
  std::shared_ptr<PlayerBaseInfo> record(std::move(base));
  vx::Director::Get().GetScheduler().PerformFunctionInGameThread([record] {
    MyRoleKeep* keep = Role();
    keep->_UpdatePlayerBaseInfo(std::make_unique<PlayerBaseInfo>(*record));
    // Both buffs are recomputed after the new record is in place, and Refresh comes last so that
    // it works on the finished state.
    keep->UpdateOwnsBuff();
    keep->UpdateSkillBuff();
    keep->Refresh();
  });
}

// --- Outcomes.

void MyServiceMgr::LoginOutcome(int, int code) {
  // Any other code, including "already logged in", becomes an error notice and leaves loggedIn_ as
  // it was.
  if (code != eResultSuccess) {
    CommonErrorHandle(code);
    return;
  }
  loggedIn_ = true;
  UI()->RunUI(eUITop, eUIRunLoginFinish);
  Role()->InitAchievement();
}

void MyServiceMgr::LinkFromNewOutcome(int, int code) {
  // Failure is silent here; the friend panel changes only on success.
  if (code != eResultSuccess) return;
  RunUIFlag(eUIFriend, eUIRunFBLinkState, false);
  RunUIFlag(eUIFriend, eUIRunShowFriend, true);
}
