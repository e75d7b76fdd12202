// MyServiceMgr: reports kept until the server has them. Every report (a call that changes the
// server's copy of the profile) enters the outbox before it is first sent and leaves it only when
// its reply is usable. The oldest is the only one on the wire, so the server applies them in the
// order they were made; one that got no usable reply stays first and goes out again, with the
// same body and idempotency key, when the server answers another call, when the player makes the
// next report, or before the next log-in. A log-in, link or refresh that would read the server's
// profile waits until every report made before it is in, so it never reads a profile without
// them.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Base/MyDebug.h"
#include "Base/MySingleton.h"
#include "Engine/assets/FileUtils.h"
#include "Engine/net/HttpClient.h"
#include "Service/MyServiceMgr.h"
#include "Service/ServiceContext.h"
#include "Service/ServiceEnvelope.h"
#include "Service/ServiceOutbox.h"

namespace {
constexpr const char* kOutboxFile = "outbox.bin";
constexpr const char* kKeyHeader = "Idempotency-Key";
}  // namespace

ServiceOutbox& MyServiceMgr::Outbox() {
  const std::string path = vx::FileUtils::Get().GetWritablePath() + kOutboxFile;
  if (outbox_ == nullptr || outbox_->Path() != path) {
    outbox_ = std::make_unique<ServiceOutbox>(path);
    outbox_->Load();
    freshReports_.clear();
    reportOnWire_ = false;
    reportsBlocked_ = !outbox_->Empty();  // a previous run's reports wait for the first trigger
  }
  return *outbox_;
}

bool MyServiceMgr::KeepReport(int sid, int uid, const std::vector<unsigned char>& body) {
  const std::optional<uint64_t> number = Outbox().Add(sid, uid, body);
  if (!number) return false;
  freshReports_.insert(*number);
  PumpReports();
  return true;
}

void MyServiceMgr::PumpReports() {
  ServiceOutbox& outbox = Outbox();
  if (reportOnWire_) return;
  if (outbox.Empty()) {
    reportsBlocked_ = false;
    std::vector<std::pair<int, vx::HttpRequest>> held;
    held.swap(held_);
    for (auto& [uid, request] : held) vx::HttpClient::Get().Send(std::move(request));
    return;
  }
  const ServiceOutbox::Entry& oldest = outbox.Entries().front();
  const bool fresh = freshReports_.erase(oldest.number) > 0;
  vx::HttpRequest request = NewRequest(oldest.sid, oldest.body.data(), oldest.body.size());
  request.headers.emplace_back(kKeyHeader, outbox.Key(oldest.number));
  request.completion = [this, number = oldest.number, uid = oldest.uid, sid = oldest.sid,
                        fresh](const vx::HttpResponse& response) {
    OnReportDone(number, uid, sid, fresh, response);
  };
  reportOnWire_ = true;
  vx::HttpClient::Get().Send(std::move(request));
}

void MyServiceMgr::OnReportDone(uint64_t number, int uid, int sid, bool fresh,
                                const vx::HttpResponse& response) {
  reportOnWire_ = false;
  bool usable = false;
  if (fresh) {
    // Its first sending: the reply goes to the call's handler, as any call's does.
    usable = ReceiveReply(response, uid, sid);
  } else if (!response.succeeded) {
    NoteTransportFailure(response.responseCode);
  } else {
    // A report sent again: its outcome came long ago, so the reply is only checked. Its request
    // number may be one this run uses too, so the wait list stays out of it.
    ServiceReply reply;
    usable = VerifyReply(response.body.data(), response.body.size(), reply) && reply.uid == uid &&
             reply.sid == sid && reply.result != service::kResultLater;
  }
  MyDebug* debug = MySingleton<MyDebug>::GetInstance();
  if (usable) {
    if (!fresh) {
      debug->Log(eLogService, "MyServiceMgr: report %llu (SID %d) reached the server",
                 static_cast<unsigned long long>(number), sid);
    }
    Outbox().Remove(number);
    reportsBlocked_ = false;
    PumpReports();
    return;
  }
  debug->Log(eLogService, "MyServiceMgr: report %llu (SID %d) kept for the next try (HTTP %ld)",
             static_cast<unsigned long long>(number), sid, response.responseCode);
  reportsBlocked_ = true;
  GiveUpWaitingForReports();
}

void MyServiceMgr::HoldUntilReportsAreIn(int uid, vx::HttpRequest request) {
  held_.emplace_back(uid, std::move(request));
  if (reportsBlocked_ && !reportOnWire_) PumpReports();
}

void MyServiceMgr::GiveUpWaitingForReports() {
  // Reports queued behind the one that failed will wait for the next try; a screen waiting for
  // one of them hears its outcome now.
  for (const ServiceOutbox::Entry& entry : Outbox().Entries()) {
    if (freshReports_.erase(entry.number) == 0) continue;
    if (IsWaiting(entry.uid)) RecoverUnanswered(entry.sid, eResultNetworkLose);
  }
  // A held log-in would read a profile without them: it fails, and the player keeps the local one.
  std::vector<std::pair<int, vx::HttpRequest>> held;
  held.swap(held_);
  for (auto& [uid, request] : held) {
    MySingleton<MyDebug>::GetInstance()->Log(
        eLogService, "MyServiceMgr: SID %s not sent: reports wait for the server", request.tag.c_str());
    ProfileReplyDone(uid);
  }
}

void MyServiceMgr::DropReportsInLinkedProfile() {
  const std::vector<ServiceOutbox::Entry> dropped = Outbox().RemoveBefore(linkedReportsEnd_);
  for (const ServiceOutbox::Entry& entry : dropped) {
    // The change reached the server inside the linked profile: a screen waiting for it is done.
    if (freshReports_.erase(entry.number) > 0 && IsWaiting(entry.uid))
      RecoverUnanswered(entry.sid, eResultSuccess);
  }
  if (!dropped.empty()) {
    MySingleton<MyDebug>::GetInstance()->Log(
        eLogService, "MyServiceMgr: %zu kept reports dropped: the linked profile has them", dropped.size());
  }
  // The reports made after the link was sent go on now (the link's reply held them back).
  reportsBlocked_ = false;
  PumpReports();
}
