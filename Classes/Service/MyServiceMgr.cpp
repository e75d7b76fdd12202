// MyServiceMgr: outcome delivery through the call table, the outcome rules several calls share,
// error notices, the network question and the common tail of profile-changing calls.
#include "Service/MyServiceMgr.h"

#include "Base/MyDebug.h"
#include "Data/ContentIds.h"
#include "Engine/platform/HostBridge.h"
#include "Engine/scene/Director.h"
#include "Engine/scene/Scheduler.h"
#include "Keep/NoticeRow.h"
#include "Service/ServiceContext.h"
#include "Service/ServiceEnvelope.h"
#include "Service/ServiceOutbox.h"
#include "Service/ServiceParams.h"

namespace {

constexpr const char* kBridgeClass = "JniItf";

}  // namespace

namespace service {

// Only logs. The reply handler that calls it must return by itself, and no outcome is posted from
// here.
void ParseError(const char* handler, const std::string& parameter) {
  MySingleton<MyDebug>::GetInstance()->Error(eResultParseReply, "MyServiceMgr::%s parse fail, %s", handler,
                                             parameter.c_str());
}

void RowsError(ServiceReplyParser::Status status, const char* handler, const std::string& parameter) {
  if (status == ServiceReplyParser::Status::kNotArray) {
    // The list calls' own wording.
    MySingleton<MyDebug>::GetInstance()->Error(eResultParseReply, "MyGAEMgr::%s is not arrray, %s", handler,
                                               parameter.c_str());
  } else {
    ParseError(handler, parameter);
  }
}

}  // namespace service

// PublishVersionRequest sends nothing: it goes straight to PublishResponse(1), so the published
// flag is set as soon as the manager exists.
MyServiceMgr::MyServiceMgr() {
  InitDoc();
  PublishVersionRequest();
}

// Defined here and not in the header, because the header only forward-declares ServiceEnvelope and
// ServiceOutbox, and their unique_ptr members need the full types to delete them.
MyServiceMgr::~MyServiceMgr() = default;

bool MyServiceMgr::IsNetworkLink() {
  return vx::HostBridge::Get().CallBool(kBridgeClass, "C2JIsNetworkLink", "()Z", false);
}

void MyServiceMgr::Send(ServiceID sid, ServiceParams& params) {
  // Length first: it completes the text, and the text pointer is taken only once it is final.
  const int length = params.Length();
  SetRequest(sid, params.Text(), length);
}

void MyServiceMgr::Identity(ServiceParams& params) {
  MyRoleKeep* role = service::Role();
  params.Str("ObjID", role->GetAccountID()).Str("FBObjID", role->GetFacebookID());
}

// On false the outcome is already posted, so the caller just returns and must not deliver a second
// one.
bool MyServiceMgr::Guard(APIType kind) {
  if (service::Role()->Check()) return true;
  APICommonFinish(kind, eResultGuardFail);
  return false;
}

void MyServiceMgr::Report(APIType kind, ServiceID sid, ServiceParams& params) {
  const bool reported = IsNetworkLink() && service::Role()->IsLinked();
  if (reported) Send(sid, params);
  // The profile holding the change is saved only once its report is kept in the outbox: a kill
  // in between then leaves a report whose change the next log-in brings back from the server,
  // never a saved change that no report will ever take there (which that log-in would undo).
  service::Role()->Refresh();
  if (!IsNetworkLink()) {
    APICommonFinish(kind, eResultNetworkLose);
  } else if (!reported) {
    APICommonFinish(kind, eResultNotLinked);
  }
}

void MyServiceMgr::APICommonFinish(int kind, int code) {
  // The singleton lives until the process ends, so the posted call cannot outlive it.
  vx::Director::Get().GetScheduler().PerformFunctionInGameThread(
      [this, kind, code] { OnCommonFinish(kind, code); });
}

void MyServiceMgr::OnCommonFinish(int kind, int code) {
  // A kind without a row, or a row without an outcome handler, is dropped silently. This is how a
  // call can post outcomes that nothing listens to.
  const Call* call = CallOfKind(kind);
  if (call != nullptr && call->outcome != nullptr) (this->*call->outcome)(kind, code);
}

template <typename Match>
const MyServiceMgr::Call* MyServiceMgr::FindCall(Match match) {
  // Domains are searched in this order and the first match wins, so a duplicate sid or kind in a
  // later table would never be reached.
  for (const std::span<const Call> domain : {AccountCalls(), EconomyCalls(), BoardCalls()}) {
    for (const Call& call : domain)
      if (match(call)) return &call;
  }
  return nullptr;
}

const MyServiceMgr::Call* MyServiceMgr::CallOfSid(int sid) {
  return FindCall([sid](const Call& call) { return call.sid == sid; });
}

const MyServiceMgr::Call* MyServiceMgr::CallOfKind(int kind) {
  // Kind 0 marks rows that have no call kind, such as the eSIDPublish row. Without this test a
  // stray 0 would match that row.
  return kind == 0 ? nullptr : FindCall([kind](const Call& call) { return call.kind == kind; });
}

// Does not test for success, so it suits only a call that never posts success under its own kind,
// as account creation does by going on to Login.
void MyServiceMgr::ShowError(int, int code) {
  CommonErrorHandle(code);
}

void MyServiceMgr::ErrorUnlessSuccess(int, int code) {
  if (code != eResultSuccess) CommonErrorHandle(code);
}

void MyServiceMgr::ErrorUnlessSuccessOrUnlinked(int, int code) {
  if (code != eResultSuccess && code != eResultNotLinked) CommonErrorHandle(code);
}

// Meant for the `unanswered` column. In the `outcome` column it would post the same pair again
// each time it ran, without end.
void MyServiceMgr::DeliverOutcome(int kind, int code) {
  APICommonFinish(kind, code);
}

void MyServiceMgr::CommonErrorHandle(int code) {
  // Code 0 counts as no network here, not as success, so callers filter out success before they
  // come here.
  switch (code) {
    case 0:
    case eResultBoardNoNetwork:
      NoticeRow::Push(ContentIds::kNoticeNoNetwork);
      return;
    case eResultNoticeNotAvailable:
      NoticeRow::Push(ContentIds::kNoticeNotAvailable);
      return;
    case eResultNotEnoughMoney:
      NoticeRow::Push(ContentIds::kNoticeNotEnough);
      return;
    default: {
      // Codes without a case of their own end here, with the number passed into the notice text.
      const std::string text = NoticeRow::Text(ContentIds::kNoticeFailed, "d", code);
      NoticeRow::Push(ContentIds::kNoticeFailed, nullptr, text.c_str());
      return;
    }
  }
}

void MyServiceMgr::NetworkLose(long responseCode) {
  const std::string text =
      NoticeRow::Text(ContentIds::kNoticeNetworkLose, "d", static_cast<int>(responseCode));
  NoticeRow::Push(ContentIds::kNoticeNetworkLose, nullptr, text.c_str());
}
