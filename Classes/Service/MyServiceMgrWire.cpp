// MyServiceMgr: the wire — sending a call (envelope, request number, wait list), receiving its
// reply (verification, dispatch by service id), and what an unanswered call does so that no
// screen waits for it forever.
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "Base/MyDebug.h"
#include "Base/MySingleton.h"
#include "Engine/net/HttpClient.h"
#include "Engine/platform/Settings.h"
#include "Engine/scene/Director.h"
#include "Engine/scene/Scheduler.h"
#include "Service/MyServiceMgr.h"
#include "Service/ServiceContext.h"
#include "Service/ServiceEnvelope.h"
#include "Service/ServiceOutbox.h"

namespace {

// Calls that change the server's copy of a profile (or read it whole) travel one after another,
// so that the server applies them in the order the player made them; the pure reads of the call
// table travel beside them.
constexpr const char* kOrderedLane = "game-server";
// The range of the httpTimeoutMs setting: below it every exchange would fail, above it a silent
// server would hold a waiting screen for minutes.
constexpr int64_t kMinTimeoutMs = 100;
constexpr int64_t kMaxTimeoutMs = 600000;

void PostToGameThread(std::function<void()> fn) {
  vx::Director::Get().GetScheduler().PerformFunctionInGameThread(std::move(fn));
}

}  // namespace

void MyServiceMgr::InitDoc() {
  CheckConstants constants;
  if (!CheckConstants::FromSettings(vx::Settings::Get(), constants)) {
    // The server will refuse every call; say why once, here.
    MySingleton<MyDebug>::GetInstance()->Warn(
        eResultMissing, "MyServiceMgr::InitDoc check-value settings missing or invalid");
  }
  envelope_ = std::make_unique<ServiceEnvelope>(constants);
  waitList_.clear();
  sidOfUid_.clear();
  profileReplies_.clear();
  // The CA file of a local server; peer and host verification stay on either way.
  vx::HttpClient& client = vx::HttpClient::Get();
  vx::HttpOptions options = client.GetOptions();
  options.caFile = vx::Settings::Get().GetString("caFile");
  // How long a silent server is waited for; test runs shorten it so that a fault costs little.
  int64_t timeout = 0;
  if (vx::Settings::Get().TryGetInt("httpTimeoutMs", timeout) && timeout >= kMinTimeoutMs &&
      timeout <= kMaxTimeoutMs) {
    options.totalTimeoutMs = static_cast<long>(timeout);
  } else {
    options.totalTimeoutMs = vx::HttpOptions{}.totalTimeoutMs;
    MySingleton<MyDebug>::GetInstance()->Warn(
        eResultMissing, "MyServiceMgr::InitDoc httpTimeoutMs \"%s\" unusable; using %ld",
        vx::Settings::Get().GetString("httpTimeoutMs").c_str(), options.totalTimeoutMs);
  }
  client.SetOptions(options);
}

int MyServiceMgr::GetCheckValue(int a, int b) const {
  return envelope_->GetCheckValue(a, b);
}

void MyServiceMgr::AddWaitUID(int uid) {
  waitList_.push_back(uid);
}

bool MyServiceMgr::RemoveWaitUID(int uid) {
  for (auto it = waitList_.begin(); it != waitList_.end(); ++it) {
    if (*it == uid) {
      waitList_.erase(it);
      return true;
    }
  }
  return false;
}

bool MyServiceMgr::IsWaiting(int uid) const {
  for (const int waiting : waitList_)
    if (waiting == uid) return true;
  return false;
}

void MyServiceMgr::SetRequest(int sid, const char* parameter, int length) {
  const size_t size = length > 0 && parameter != nullptr ? static_cast<size_t>(length) : 0;
  if (requestObserver_) {
    requestObserver_(sid, std::string(size > 0 ? parameter : "", size));
    return;
  }
  if (!envelope_->BuildRequest(sid, parameter, size)) {
    MySingleton<MyDebug>::GetInstance()->Log(eLogService,
                                             "MyServiceMgr::SetRequest SID %d not sent: body too large", sid);
    return;
  }
  const int uid = envelope_->GetLastUid();
  const Call* call = CallOfSid(sid);
  const unsigned traits = call != nullptr ? call->traits : 0;
  vx::HttpRequest request = NewRequest(sid, envelope_->GetBody(), envelope_->GetBodySize());
  request.completion = [this, uid, sid, traits](const vx::HttpResponse& response) {
    // The server answers again: the reports it has not had yet go out now, unless this call
    // sent a profile that holds them (its reply handler settles them).
    if (ReceiveReply(response, uid, sid) && reportsBlocked_ && (traits & kSendsProfile) == 0) PumpReports();
  };
  AddWaitUID(uid);
  sidOfUid_[uid] = sid;
  if ((traits & kReplacesProfile) != 0) profileReplies_.insert(uid);
  if ((traits & kReport) != 0 && KeepReport(sid, uid, request.body)) return;
  // A profile read from the server must include every report made before it was asked for.
  if ((traits & kReplacesProfile) != 0 && !Outbox().Empty()) {
    HoldUntilReportsAreIn(uid, std::move(request));
    return;
  }
  vx::HttpClient::Get().Send(std::move(request));
}

vx::HttpRequest MyServiceMgr::NewRequest(int sid, const unsigned char* body, size_t size) {
  vx::HttpRequest request;
  request.method = vx::HttpRequest::Method::kPost;
  request.url = vx::Settings::Get().GetString("serverUrl");
  request.tag = std::to_string(sid);
  const Call* call = CallOfSid(sid);
  if (call == nullptr || (call->traits & kPureRead) == 0) request.lane = kOrderedLane;
  request.body.assign(body, body + size);
  request.SetOwner(life_);
  return request;
}

bool MyServiceMgr::DeferWhileProfileComes(std::function<void()> call) {
  if (profileReplies_.empty()) return false;
  deferred_.push_back(std::move(call));
  return true;
}

void MyServiceMgr::ProfileReplyDone(int uid) {
  if (profileReplies_.count(uid) == 0) return;
  // The reply's handler posts the profile it brought (UpdateData), so the profile still counts as
  // coming until that has been written: a call made in between would be written over by it.
  auto life = std::weak_ptr<int>(life_);
  PostToGameThread([this, life, uid] {
    if (!life.lock() || profileReplies_.erase(uid) == 0 || !profileReplies_.empty()) return;
    std::vector<std::function<void()>> calls;
    calls.swap(deferred_);
    for (const std::function<void()>& call : calls) call();
  });
}

void MyServiceMgr::GetResponse(const vx::HttpResponse* response, int uid, int sid) {
  if (response == nullptr) {
    MySingleton<MyDebug>::GetInstance()->Error(eResultServerReplyFail, "MyServiceMgr::GetResponse is null");
    return;
  }
  ReceiveReply(*response, uid, sid);
}

bool MyServiceMgr::ReceiveReply(const vx::HttpResponse& response, int uid, int sid) {
  if (!response.succeeded) {
    NoteTransportFailure(response.responseCode);
    if (IsWaiting(uid)) RecoverUnanswered(sid, eResultNetworkLose);
    ProfileReplyDone(uid);
    return false;
  }
  ServiceReply seen;
  const bool dispatched = HandleReplyBytes(response.body.data(), response.body.size(), &seen);
  // An exchange that brought no reply that could be handled leaves its own call unanswered,
  // unless another exchange's reply already carried its number (matching is by number).
  if (!dispatched && IsWaiting(uid)) RecoverUnanswered(sid, eResultServerFail);
  if (!dispatched) ProfileReplyDone(uid);
  return dispatched && seen.uid == uid && seen.sid == sid && seen.result != service::kResultLater;
}

bool MyServiceMgr::VerifyReply(const unsigned char* data, size_t size, ServiceReply& reply) {
  MyDebug* debug = MySingleton<MyDebug>::GetInstance();
  switch (envelope_->ReadReply(data, size, reply)) {
    case ReplyStatus::kUnzipFail:
      debug->Error(eResultServerReplyFail, "MyServiceMgr::GetResponse unzip fail");
      return false;
    case ReplyStatus::kParseFail:
      debug->Error(eResultServerReplyFail, "MyServiceMgr::GetResponse parse fail, %s",
                   envelope_->GetReplyText());
      return false;
    case ReplyStatus::kDataFail:
      debug->Error(eResultServerReplyFail, "MyServiceMgr::GetResponse data fail, %s",
                   envelope_->GetReplyText());
      return false;
    case ReplyStatus::kCheckFail:
      debug->Error(eResultServerReplyFail, "MyServiceMgr::GetResponse check fail, %s",
                   envelope_->GetReplyText());
      return false;
    case ReplyStatus::kOk:
      return true;
  }
  return false;
}

void MyServiceMgr::NoteTransportFailure(long responseCode) {
  auto life = std::weak_ptr<int>(life_);
  PostToGameThread([this, life, responseCode] {
    if (life.lock()) NetworkLose(responseCode);
  });
}

bool MyServiceMgr::HandleReplyBytes(const unsigned char* data, size_t size, ServiceReply* seen) {
  MyDebug* debug = MySingleton<MyDebug>::GetInstance();
  ServiceReply reply;
  if (!VerifyReply(data, size, reply)) return false;
  if (!RemoveWaitUID(reply.uid)) {
    debug->Error(eResultServerReplyFail, "MyServiceMgr::GetResponse uid is not waiting");
    return false;
  }
  if (seen != nullptr) {
    seen->uid = reply.uid;
    seen->sid = reply.sid;
    seen->result = reply.result;
  }
  // The call this number was sent for (its own service id when the number came from elsewhere).
  int own = reply.sid;
  if (auto sent = sidOfUid_.find(reply.uid); sent != sidOfUid_.end()) {
    own = sent->second;
    sidOfUid_.erase(sent);
  }
  if (own != reply.sid) {
    debug->Log(eLogService, "MyServiceMgr::HandleReplyBytes SID %d answered the call of SID %d", reply.sid,
               own);
  }
  auto life = std::weak_ptr<int>(life_);
  PostToGameThread([this, life, own, uid = reply.uid, sid = reply.sid, result = reply.result,
                    parameter = std::move(reply.parameter)] {
    if (!life.lock()) return;
    _ResponseHandle(sid, result, parameter);
    ProfileReplyDone(uid);
    // A screen waiting for the call hears from it whatever came back: a "try later", or
    // another call's reply, leaves the call itself unanswered.
    if (own != sid || result == service::kResultLater) RecoverUnanswered(own, eResultServerFail);
  });
  return true;
}

void MyServiceMgr::RecoverUnanswered(int sid, int code) {
  const Call* call = CallOfSid(sid);
  if (call != nullptr && call->unanswered != nullptr) (this->*call->unanswered)(call->kind, code);
}

void MyServiceMgr::_ResponseHandle(int sid, int result, const std::string& parameter) {
  // An unknown service: its number has left the wait list, nothing else happens.
  const Call* call = CallOfSid(sid);
  if (call != nullptr) (this->*call->reply)(result, parameter);
}
