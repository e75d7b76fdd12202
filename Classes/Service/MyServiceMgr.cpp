// MyServiceMgr: outcome delivery and its handler table, error notices and the network question.
#include "Service/MyServiceMgr.h"

#include "Base/MySingleton.h"
#include "Base/UIBase.h"
#include "Engine/platform/HostBridge.h"
#include "Engine/scene/Director.h"
#include "Engine/scene/Scheduler.h"
#include "Keep/MyRoleKeep.h"
#include "Keep/NoticeRow.h"
#include "PreMgr/MyGlobalDataMgr.h"
#include "PreMgr/MyNoticeMgr.h"
#include "PreMgr/MyUIMgr.h"
#include "Service/ServiceEnvelope.h"
#include "Service/ServiceParams.h"

namespace {

constexpr const char* kBridgeClass = "JniItf";

constexpr int kNoticeNoNetwork = 7;
constexpr int kNoticeNotAvailable = 10;
constexpr int kNoticeNotEnough = 9;
constexpr int kNoticeFailed = 13;
constexpr int kNoticeNetworkLose = 16;

MyUIMgr* UI() {
  return MySingleton<MyUIMgr>::GetInstance();
}

void RunUIFlag(int index, UIRunType type, bool flag) {
  UI()->RunUI(index, type, &flag);
}

}  // namespace

MyServiceMgr::MyServiceMgr() {
  InitDoc();
  PublishVersionRequest();
}

MyServiceMgr::~MyServiceMgr() = default;

bool MyServiceMgr::IsNetworkLink() {
  return vx::HostBridge::Get().CallBool(kBridgeClass, "C2JIsNetworkLink", "()Z", false);
}

void MyServiceMgr::Send(ServiceID sid, ServiceParams& params) {
  SetRequest(sid, params.Text(), params.Length());
}

void MyServiceMgr::Identity(ServiceParams& params) {
  MyRoleKeep* role = MySingleton<MyRoleKeep>::GetInstance();
  params.Str("ObjID", role->GetAccountID()).Str("FBObjID", role->GetFacebookID());
}

bool MyServiceMgr::Guard(APIType kind) {
  if (MySingleton<MyRoleKeep>::GetInstance()->Check()) return true;
  APICommonFinish(kind, eResultGuardFail);
  return false;
}

void MyServiceMgr::Report(APIType kind, ServiceID sid, ServiceParams& params) {
  if (!IsNetworkLink()) {
    APICommonFinish(kind, eResultNetworkLose);
  } else if (!MySingleton<MyRoleKeep>::GetInstance()->IsLinked()) {
    APICommonFinish(kind, eResultNotLinked);
  } else {
    Send(sid, params);
  }
}

void MyServiceMgr::APICommonFinish(int kind, int code) {
  // The singleton lives until the process ends, so the posted call cannot outlive it.
  vx::Director::Get().GetScheduler().PerformFunctionInGameThread(
      [this, kind, code] { OnCommonFinish(kind, code); });
}

void MyServiceMgr::OnCommonFinish(int kind, int code) {
  const bool ok = code == eResultSuccess;
  const bool okOrUnlinked = ok || code == eResultNotLinked;
  MyGlobalDataMgr* global = MySingleton<MyGlobalDataMgr>::GetInstance();
  switch (kind) {
    case eAPICreateAccount:
      CommonErrorHandle(code);
      return;
    case eAPILogin:
      if (!ok) {
        CommonErrorHandle(code);
        return;
      }
      loggedIn_ = true;
      UI()->RunUI(eUITop, eUIRunLoginFinish);
      MySingleton<MyRoleKeep>::GetInstance()->InitAchievement();
      return;
    case eAPILinkFromServer:
    case eAPILinkFromLocal:
    case eAPIGetFBID:
      return;
    case eAPILinkFromNew:
      if (!ok) return;
      RunUIFlag(eUIFriend, eUIRunFBLinkState, false);
      RunUIFlag(eUIFriend, eUIRunShowFriend, true);
      return;
    case eAPIRefreshFromServer:
    case eAPISetFriendNumber:
      if (!ok) CommonErrorHandle(code);
      return;
    case eAPIUpdateOwnRoles:
    case eAPISetRole:
    case eAPIUpdateMoney:
    case eAPIEndGame:
    case eAPISetRanked:
    case eAPISetMission:
      if (!okOrUnlinked) CommonErrorHandle(code);
      return;
    case eAPIUpdateSkills:
      if (okOrUnlinked) {
        UI()->RunUI(eUISkill, eUIRunRefreshSkill);
      } else {
        CommonErrorHandle(code);
      }
      return;
    case eAPIFarmMoney:
      if (code == eResultNotLinked) {
        // Not linked: the device clock decides how long the farm has been filling.
        FarmMoneyFinish(MySingleton<MyRoleKeep>::GetInstance()->GetFarmSeconds());
      } else {
        CommonErrorHandle(code);
      }
      return;
    case eAPIStartGame:
      RunUIFlag(eUILevel, eUIRunStartGameResult, okOrUnlinked);
      if (okOrUnlinked) {
        MySingleton<MyNoticeMgr>::GetInstance()->ShowCommonNotice(false);
      } else {
        CommonErrorHandle(code);
      }
      return;
    case eAPIWinGamesBoard:
    case eAPIWinMoneyBoard:
      if (!ok) CommonErrorHandle(code);
      global->SetRankLoaded(kind == eAPIWinGamesBoard ? 0 : 1, true);
      UI()->RunUI(eUIRanking, eUIRunBoardDataReady);
      return;
    case eAPIGetEnemy:
      GetEnemyFinish(code);
      return;
    case eAPIGetFriend:
      if (!ok) {
        CommonErrorHandle(code);
        return;
      }
      global->friendDataLoaded_ = true;
      global->RemoveNoParseFriendData();
      UI()->RunUI(UI()->GetFriendsRequester(), eUIRunFriendDataReady);
      return;
    default:
      return;
  }
}

void MyServiceMgr::CommonErrorHandle(int code) {
  switch (code) {
    case 0:
    case eResultBoardNoNetwork:
      NoticeRow::Push(kNoticeNoNetwork);
      return;
    case eResultNoticeNotAvailable:
      NoticeRow::Push(kNoticeNotAvailable);
      return;
    case eResultNotEnoughMoney:
      NoticeRow::Push(kNoticeNotEnough);
      return;
    default: {
      const std::string text = NoticeRow::Text(kNoticeFailed, "d", code);
      NoticeRow::Push(kNoticeFailed, nullptr, text.c_str());
      return;
    }
  }
}

void MyServiceMgr::NetworkLose(long responseCode) {
  const std::string text = NoticeRow::Text(kNoticeNetworkLose, "d", static_cast<int>(responseCode));
  NoticeRow::Push(kNoticeNetworkLose, nullptr, text.c_str());
}
