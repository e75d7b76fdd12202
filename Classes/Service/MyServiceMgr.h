// MyServiceMgr: the game's only client of the game server, local side. Every call operation
// changes the local profile first (after its guard and its local checks), saves it, and then
// reports the change to the server when the network is up and the profile is linked; every
// outcome, local or from the server, arrives later on the game thread as one call kind and one
// result code, whose handler answers the waiting panel or queues an error notice.
//
// Sending is one seam: SetRequest(sid, parameter text). It hands the call to the request
// observer when one is set (tests), otherwise to the wire, which builds the envelope, sends it
// and routes the verified reply to the call's handler.
//
// Each call lives in the file of its domain (MyServiceMgrAccount, MyServiceMgrEconomy,
// MyServiceMgrBoards): its request, its reply handler, what its outcome does and its row of the
// call table. The table drives reply dispatch (_ResponseHandle), outcome delivery
// (OnCommonFinish) and what a waiting screen hears when no usable reply comes
// (RecoverUnanswered).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "Base/ResultType.h"
#include "Base/Singletonable.h"
#include "Engine/net/HttpRequest.h"
#include "Keep/KeepTypes.h"
#include "Service/APIType.h"
#include "Service/EnemyData.h"

class ServiceEnvelope;
class ServiceOutbox;
class ServiceParams;
struct ServiceReply;
namespace vx {
struct HttpResponse;
}

class MyServiceMgr : public Singletonable {
 public:
  // Names tried, in order, when opponents are missing.
  static constexpr const char* kExampleEnemies[] = {"Mirt", "Danu", "Krell"};
  static constexpr int kExampleEnemyCount = 3;
  static constexpr int32_t kRankedDiamonds = 30;

  using RequestObserver = std::function<void(int sid, const std::string& parameter)>;

  MyServiceMgr();
  ~MyServiceMgr() override;

  // Outcome delivery: posts (kind, code) to the game thread, where the kind's handler runs.
  // Safe from any thread; never runs the handler before it returns.
  void APICommonFinish(int kind, int code);
  void CommonErrorHandle(int code);
  void NetworkLose(long responseCode);
  bool IsNetworkLink();

  // Sends one call: `length` bytes of the call's JSON object.
  void SetRequest(int sid, const char* parameter, int length);
  // Sees every call handed to SetRequest instead of the wire (null: the wire sends).
  void SetRequestObserver(RequestObserver observer) { requestObserver_ = std::move(observer); }

  // The wire: the envelope and its check value, the wait list of request numbers, replies.
  void InitDoc();
  int GetCheckValue(int a, int b) const;
  void AddWaitUID(int uid);
  bool RemoveWaitUID(int uid);
  const std::vector<int>& GetWaitList() const { return waitList_; }
  // The completion of the HTTP exchange of request `uid` with service id `sid`.
  void GetResponse(const vx::HttpResponse* response, int uid, int sid);
  // Every reply body goes through here: verified, taken off the wait list and its handler
  // posted to the game thread. False when nothing was dispatched.
  bool HandleReplyBytes(const unsigned char* data, size_t size, ServiceReply* seen = nullptr);
  void _ResponseHandle(int sid, int result, const std::string& parameter);

  // Account calls (local side).
  void CreateAccount(const char* facebookToken, const char* name);
  void Login();
  void GetFBID(const char* facebookToken);
  void LinkFacebook(bool keepServerData);
  void RefreshFromServer();
  void PublishVersionRequest();
  void PublishResponse(int published);
  void DoriLinkOnRequest();
  void DoriLinkOnResponse(int on);
  bool IsLoggedIn() const { return loggedIn_; }
  bool createAccountMode_ = false;

  // Account replies and what they lead to.
  void CreateAccountFinish(int result, const std::string& parameter);
  void CreateAccountFinish(const char* accountID, const char* facebookID);
  void LoginFinish(int result, const std::string& parameter);
  void GetFBIDFinish(int result, const std::string& parameter);
  void GetFBIDFinish(const char* facebookID, int level, int64_t coins, int diamonds, const char* ownRoles,
                     int allGames, int winGames);
  void LinkFBFromServerFinish(int result, const std::string& parameter);
  void LinkFBFromLocalFinish(int result, const std::string& parameter);
  void LinkFBFromNewFinish(int result, const std::string& parameter);
  void RefreshFromServerFinish(int result, const std::string& parameter);
  void GetPublishFinish(int result, const std::string& parameter);
  void LinkFinish(const char* facebookID);
  // Writes a server profile into the local one; the farm time stays the local one.
  void UpdateData(const char* name, const char* ownRoles, uint16_t roleID, const char* skill, int32_t exp,
                  int64_t coins, int32_t diamonds, int32_t allGames, int32_t winGames, int32_t allQAs,
                  int32_t winQAs, int64_t winMoney, uint16_t friends, const char* extra);

  // Economy calls.
  void FarmMoney();
  void FarmMoneyFinish(int64_t seconds);
  void UpdateMoney(int64_t coins, int32_t diamonds);
  void AddReward(const std::string& missionID, RewardType kind, int64_t amount);
  void StartGame(int64_t cost, int32_t questions);
  void EndGame(int32_t exp, int64_t coins, int32_t won, int32_t correct);
  void SetMissionProgress(int32_t played, int32_t won, int32_t lost, int32_t correct, int64_t coins);
  void SetRoleID(uint16_t id);
  void SetOwnRole(uint16_t id);
  void UpdateOwnRoles();
  void AddSkillLV(SkillType skill);
  void SetSkillLV(uint16_t kindLevel);
  void UpdateSkills(int64_t coins, int32_t diamonds);
  void SetFriendNumber(uint16_t count);
  void SetRanked();

  // Economy replies.
  void UpdateOwnRolesFinish(int result, const std::string& parameter);
  void SetRoleFinish(int result, const std::string& parameter);
  void UpdateSkillsFinish(int result, const std::string& parameter);
  void FarmMoneyFinish(int result, const std::string& parameter);
  void UpdateMoneyFinish(int result, const std::string& parameter);
  void StartGameFinish(int result, const std::string& parameter);
  void EndGameFinish(int result, const std::string& parameter);
  void SetFriendNumberFinish(int result, const std::string& parameter);
  void SetRankedFinish(int result, const std::string& parameter);
  void SetMissionFinish(int result, const std::string& parameter);

  // Leaderboards, friends' numbers and opponents.
  void GetWorldWinGamesBoard();
  void GetWorldWinMoneyBoard();
  void GetFriendData(const char* facebookIDs);
  void GetEnemyData(int count);
  void LeaderboardResult(int key, const char* name, int roleID, int64_t value);
  void GetFriendResult(const char* facebookID, const char* name, int level, int roleID, int allGames,
                       int winGames, int64_t winMoney);
  void GetEnemyResult(const char* name, int level, int roleID, int buffScore);
  // The outcome of kind 17, whatever the code: fills up the missing opponents.
  void GetEnemyFinish(int code);
  const std::vector<EnemyData>& GetEnemyList() const { return enemies_; }
  int GetExpectedEnemyCount() const { return expectedEnemies_; }

  // Board, opponent and friend replies.
  void GetWorldWinGamesBoardFinish(int result, const std::string& parameter);
  void GetWorldWinMoneyBoardFinish(int result, const std::string& parameter);
  void GetEnemyFinish(int result, const std::string& parameter);
  void GetFriendFinish(int result, const std::string& parameter);

 private:
  using ReplyFn = void (MyServiceMgr::*)(int result, const std::string& parameter);
  using OutcomeFn = void (MyServiceMgr::*)(int kind, int code);
  // What sets a call apart on the wire.
  enum CallTrait : unsigned {
    kPureRead = 1,         // changes nothing on the server: travels beside the ordered lane
    kReplacesProfile = 2,  // its reply replaces the local profile with the server's
    kReport = 4,           // changes the server's profile: kept in the outbox until it has a usable reply
    kSendsProfile = 8,     // sends the whole local profile: its reply, not a resend, settles the kept reports
  };

  // One row of the call table.
  struct Call {
    ServiceID sid;
    int kind;              // its APIType; 0 for a reply that has no call kind
    ReplyFn reply;         // the reply handler
    OutcomeFn outcome;     // what (kind, code) does on the game thread; null: nothing
    OutcomeFn unanswered;  // given (kind, code) when no usable reply comes; null: no screen waits
    unsigned traits = 0;   // CallTrait bits
  };
  // Each domain's rows, defined in its file.
  static std::span<const Call> AccountCalls();
  static std::span<const Call> EconomyCalls();
  static std::span<const Call> BoardCalls();
  // The first row of any domain that `match` accepts; null when none does.
  template <typename Match>
  static const Call* FindCall(Match match);
  static const Call* CallOfSid(int sid);
  static const Call* CallOfKind(int kind);

  // Runs the handler of one outcome (on the game thread).
  void OnCommonFinish(int kind, int code);
  // Outcome rules that several calls share.
  void ShowError(int kind, int code);
  void ErrorUnlessSuccess(int kind, int code);
  void ErrorUnlessSuccessOrUnlinked(int kind, int code);
  void DeliverOutcome(int kind, int code);
  // The outcomes of one call each.
  void LoginOutcome(int kind, int code);
  void LinkFromNewOutcome(int kind, int code);
  void UpdateSkillsOutcome(int kind, int code);
  void FarmMoneyOutcome(int kind, int code);
  void StartGameOutcome(int kind, int code);
  void BoardOutcome(int kind, int code);
  void GetEnemyOutcome(int kind, int code);
  void GetFriendOutcome(int kind, int code);
  // What the friends' and skill screens hear when their call got no usable reply.
  void GetFriendUnanswered(int kind, int code);
  void StartGameUnanswered(int kind, int code);
  void UpdateSkillsUnanswered(int kind, int code);
  // The farm collection itself, after the tap's sound.
  void FarmMoneyCollect();
  // The profile's in-memory guard; false delivers (kind, 1012).
  bool Guard(APIType kind);
  // The common tail of a profile-changing call: no network (kind, 1004), not linked
  // (kind, 1005), else the request.
  void Report(APIType kind, ServiceID sid, ServiceParams& params);
  // A params object starting with the two identity members.
  static void Identity(ServiceParams& params);
  void Send(ServiceID sid, ServiceParams& params);

  bool IsWaiting(int uid) const;
  // While a reply that replaces the local profile is outstanding, a profile-changing call waits
  // for it (true: `call` runs once the reply is in or has failed), so that what the player does
  // meanwhile lands on the server's profile instead of under it.
  bool DeferWhileProfileComes(std::function<void()> call);
  // The exchange of request `uid` is over; the waiting calls run after whatever its reply posted.
  void ProfileReplyDone(int uid);
  // A POST of the body to the game server on the call's lane, tied to this manager's life.
  vx::HttpRequest NewRequest(int sid, const unsigned char* body, size_t size);
  // GetResponse's work: true when the reply was usable for the call (verified, its own "SID",
  // not "try later").
  bool ReceiveReply(const vx::HttpResponse& response, int uid, int sid);
  // Unzips, parses and checks a reply, logging the line of what failed.
  bool VerifyReply(const unsigned char* data, size_t size, ServiceReply& reply);
  // The network notice of a failed exchange, on the game thread.
  void NoteTransportFailure(long responseCode);

  // --- Reports kept until the server has them (MyServiceMgrReports.cpp). One report is on the
  // wire at a time, oldest first, so the server applies them in the order they were made.
  // The outbox of the current writable directory, read on first use.
  ServiceOutbox& Outbox();
  // Keeps a report sent for the first time; false when it cannot be kept (it is then sent as is).
  bool KeepReport(int sid, int uid, const std::vector<unsigned char>& body);
  // Sends the oldest report unless one is on the wire; with none left, the held requests go.
  void PumpReports();
  void OnReportDone(uint64_t number, int uid, int sid, bool fresh, const vx::HttpResponse& response);
  // A profile-replacing request waits for the reports made before it.
  void HoldUntilReportsAreIn(int uid, vx::HttpRequest request);
  // The reports cannot get through now: queued calls get their outcome, held requests fail.
  void GiveUpWaitingForReports();
  // A link that keeps the device's data has put the whole local profile on the server, with the
  // changes of every report made before it: those reports are dropped, so none counts twice.
  void DropReportsInLinkedProfile();
  // The outcome of a call whose exchange brought no usable reply, for the calls a screen
  // waits for (see docs/wire.md).
  void RecoverUnanswered(int sid, int code);
  // The three reply patterns of write, read (boards) and account calls.
  void WriteFinish(int kind, int result);
  void BoardFinish(int kind, int result, const std::string& parameter, const char* handler);
  bool ReadProfile(const std::string& parameter, const char* handler);

  bool loggedIn_ = false;
  RequestObserver requestObserver_;
  int expectedEnemies_ = 0;
  std::vector<EnemyData> enemies_;
  std::unique_ptr<ServiceEnvelope> envelope_;
  std::vector<int> waitList_;
  std::map<int, int> sidOfUid_;   // the service id each waiting request number was sent with
  std::set<int> profileReplies_;  // request numbers of outstanding profile-replacing calls
  std::vector<std::function<void()>> deferred_;
  std::unique_ptr<ServiceOutbox> outbox_;
  std::set<uint64_t> freshReports_;  // kept this run and not yet sent: their reply goes to their handler
  bool reportOnWire_ = false;
  bool reportsBlocked_ = false;    // the oldest report got no usable reply; the next try waits for a trigger
  uint64_t linkedReportsEnd_ = 0;  // reports numbered below this were in the profile the last link sent
  std::vector<std::pair<int, vx::HttpRequest>> held_;  // (request number, request) waiting for the reports
  // Replies and posted handlers hold this weakly, so none runs after the manager is gone.
  std::shared_ptr<int> life_ = std::make_shared<int>(0);
};
