// The soak of "nothing the player earns is lost": the match bot plays a linked profile through
// the real screens (home, stage list, match, result) against the reference server, which answers
// calls of every kind with random faults — a delay past the time limit, a dropped connection,
// HTTP 500, broken gzip, a wrong check value, "Result" 2, a foreign "SID". After each match,
// once the kept reports have reached the server, the local profile and the server's agree on
// every figure, every report was applied exactly once, and no match was paid for without being
// played. At the end the save file and the outbox file say the same, and a relaunch with a
// log-in changes nothing.
//
// VX_SOAK_MATCHES sets the number of matches (default 4; the long run plays 200) and
// VX_SOAK_SEED the fault draws (printed, so that a failing run can be replayed).
#include <gtest/gtest.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "Base/MySingleton.h"
#include "Battle/MatchBot.h"
#include "Data/MyStageDataMgr.h"
#include "Engine/net/HttpClient.h"
#include "Engine/platform/Settings.h"
#include "Engine/scene/Director.h"
#include "Engine/scene/Scheduler.h"
#include "Keep/ExtraKeep.h"
#include "Keep/MyRoleKeep.h"
#include "Keep/MySetKeep.h"
#include "Keep/RoleOwnKeep.h"
#include "Keep/SkillKeep.h"
#include "PreMgr/MyGlobalDataMgr.h"
#include "PreMgr/MySceneMgr.h"
#include "PreMgr/MyUIMgr.h"
#include "Scene/WaitScene.h"
#include "Service/APIType.h"
#include "Service/MyServiceMgr.h"
#include "Service/ServiceOutbox.h"
#include "UI/UILevel.h"
#include "UI/UITop.h"
#include "integration/WireFixture.h"
#include "support/ReferenceServer.h"
#include "support/TempDir.h"
#include "support/game/CoreFixture.h"
#include "support/game/KeepTestSupport.h"
#include "support/game/MatchSetup.h"

namespace {

constexpr const char* kAccount = "acc-soak";
constexpr const char* kFacebookObject = "fbo-soak";
constexpr const char* kFacebookUser = "fb-soak";
// The time limit of an exchange in this run, and the injected delay that outlasts it.
constexpr int kTimeoutMs = 1000;
constexpr double kDelaySeconds = 2.0;
// The chance that a call kind gets a fault in one match.
constexpr double kFaultChance = 0.3;
// Every this many matches the game is launched again, with a random fault on its log-in.
constexpr int kRelaunchEvery = 2;
// The calls a match and the screens around it make: log-in, start, opponents, end, missions,
// and what mission rewards and the result panel send.
constexpr int kFaultedSids[] = {eSIDLogin,      eSIDStartGame,   eSIDGetEnemy,       eSIDEndGame,
                                eSIDSetMission, eSIDUpdateMoney, eSIDUpdateOwnRoles, eSIDSetRanked};
// The "SID" a reply is answered with instead of its own: one that changes nothing, a board, a
// report, the opponents (whose outcome the stage list waits for) and the log-in.
constexpr int kForeignSids[] = {eSIDPublish, eSIDWinGamesBoard, eSIDEndGame, eSIDGetEnemy, eSIDLogin};
constexpr const char* kFaultKinds[] = {"delay", "drop", "http500", "badgzip", "badcheck", "result", "sid"};

long EnvNumber(const char* name, long fallback) {
  const char* text = std::getenv(name);
  if (text == nullptr || *text == '\0') return fallback;
  char* end = nullptr;
  const long value = std::strtol(text, &end, 10);
  return end != text && *end == '\0' && value > 0 ? value : fallback;
}

// The figures both sides keep; equal means nothing was lost or counted twice.
struct Figures {
  int64_t coins = 0;
  int32_t diamonds = 0;
  int32_t exp = 0;
  int32_t games = 0;
  int32_t wins = 0;
  int32_t statements = 0;
  int32_t right = 0;
  int64_t coinsWon = 0;
  int32_t roleId = 0;
  std::string roles;
  std::string skills;
  std::string extra;

  auto Tie() const {
    return std::tie(coins, diamonds, exp, games, wins, statements, right, coinsWon, roleId, roles, skills,
                    extra);
  }
  bool operator==(const Figures& other) const { return Tie() == other.Tie(); }
  // What the player earned and played, which only matches change.
  auto Counted() const {
    return std::make_tuple(coins, diamonds, exp, games, wins, statements, right, coinsWon);
  }
};

std::string Describe(const Figures& f) {
  char text[256];
  std::snprintf(
      text, sizeof text,
      "coins %lld, diamonds %d, exp %d, played %d, won %d, statements %d, right %d, coins won %lld, "
      "role %d",
      static_cast<long long>(f.coins), f.diamonds, f.exp, f.games, f.wins, f.statements, f.right,
      static_cast<long long>(f.coinsWon), f.roleId);
  return std::string(text) + ", roles " + f.roles + ", skills " + f.skills + ", extra " + f.extra;
}

void PrintTo(const Figures& f, std::ostream* os) {
  *os << Describe(f);
}

Figures OfProfile(MyRoleKeep& role) {
  const PlayerBaseInfo& base = role.GetBaseInfo();
  role.GetExtraKeep().UpdateJson();
  SkillKeep& skills = role.GetSkillKeep();
  return {base.money_,
          base.diamond_,
          base.exp_,
          base.allGames_,
          base.winGames_,
          base.allQAs_,
          base.winQAs_,
          base.winMoney_,
          base.roleID_,
          role.GetRoleOwnKeep().GetFlags(),
          std::string(skills.GetZipData(), static_cast<size_t>(skills.GetLength())),
          role.GetExtraKeep().GetText()};
}

Figures OfStored(const rapidjson::Document& p) {
  Figures f;
  if (!p.IsObject()) return f;
  auto number = [&](const char* key) -> int64_t {
    return p.HasMember(key) && p[key].IsInt64() ? p[key].GetInt64() : -1;
  };
  auto text = [&](const char* key) -> std::string {
    return p.HasMember(key) && p[key].IsString() ? p[key].GetString() : "?";
  };
  f.coins = number("Money");
  f.diamonds = static_cast<int32_t>(number("Diamond"));
  f.exp = static_cast<int32_t>(number("EXP"));
  f.games = static_cast<int32_t>(number("AllGames"));
  f.wins = static_cast<int32_t>(number("WinGames"));
  f.statements = static_cast<int32_t>(number("AllQAs"));
  f.right = static_cast<int32_t>(number("WinQAs"));
  f.coinsWon = number("WinMoney");
  f.roleId = static_cast<int32_t>(number("RoleID"));
  f.roles = text("OwnRoles");
  f.skills = text("Skill");
  f.extra = text("Extra");
  return f;
}

// What the run did, for the closing lines.
struct Tally {
  int played = 0;
  int refused = 0;
  std::map<std::string, int> armed, hit;
  std::map<std::string, int> sendsOfKey, appliedOfKey;
  int repeats = 0;  // resends the server answered with its stored first reply
  int mismatches = 0;
};

class Soak : public wiretest::SharedSettings, public CoreFixture {
 protected:
  Soak() {
    seed_ = EnvNumber("VX_SOAK_SEED", 20261224);
    matches_ = static_cast<int>(EnvNumber("VX_SOAK_MATCHES", 4));
    draws_[0] = 0x330E;
    draws_[1] = static_cast<unsigned short>(seed_);
    draws_[2] = static_cast<unsigned short>(seed_ >> 16);
    std::printf("soak: seed %ld (VX_SOAK_SEED), %d matches (VX_SOAK_MATCHES)\n", seed_, matches_);

    vx::Settings& settings = vx::Settings::Get();
    settings.Set("serverUrl", server_.Url());
    settings.Set("httpTimeoutMs", std::to_string(kTimeoutMs));
    service_->SetRequestObserver(nullptr);  // the wire sends
    service_->InitDoc();                    // reads the time limit
    service_->createAccountMode_ = false;
    MySingleton<MyGlobalDataMgr>::GetInstance()->newPlayer_ = false;
    UITop::ResetFirstOfRun();  // the home screen logs in, as at launch
  }
  ~Soak() override {
    vx::Settings::Get().Set("httpTimeoutMs", "15000");
    vx::Settings::Get().Set("serverUrl", "");
    service_->InitDoc();
  }

  // A linked profile with the same figures here and on the server, as a link made them.
  void Link() {
    role_->SetAccountID(kAccount);
    role_->SetFacebookID(kFacebookObject);
    role_->SetFacebookToken(kFacebookUser);
    MatchSetup::SetCoins(5000);
    const Figures f = OfProfile(*role_);
    rapidjson::StringBuffer text;
    rapidjson::Writer<rapidjson::StringBuffer> w(text);
    auto string = [&](const char* key, const std::string& value) {
      w.Key(key);
      w.String(value.c_str());
    };
    auto number = [&](const char* key, int64_t value) {
      w.Key(key);
      w.Int64(value);
    };
    w.StartObject();
    string("ObjID", kAccount);
    string("FBObjID", kFacebookObject);
    string("FBID", kFacebookUser);
    string("Name", role_->GetName());
    number("Money", f.coins);
    number("Diamond", f.diamonds);
    number("EXP", f.exp);
    number("AllGames", f.games);
    number("WinGames", f.wins);
    number("AllQAs", f.statements);
    number("WinQAs", f.right);
    number("WinMoney", f.coinsWon);
    number("RoleID", f.roleId);
    string("OwnRoles", f.roles);
    string("Skill", f.skills);
    string("Extra", f.extra);
    w.EndObject();
    const ReferenceServer::Answer put = server_.Control("profile", text.GetString());
    ASSERT_EQ(put.code, 200) << put.body << "\n" << text.GetString();
    ASSERT_EQ(Stored(), f);
  }
  Figures Stored() const { return OfStored(server_.Profile(std::string("FBObjID=") + kFacebookObject)); }

  double Draw() { return erand48(draws_); }
  template <typename T, size_t N>
  const T& Pick(const T (&from)[N]) {
    return from[static_cast<size_t>(Draw() * N) % N];
  }

  // Before a match: each call kind gets, by chance, one fault for its next request.
  void ArmFaults() {
    armedThisMatch_.clear();
    for (const int sid : kFaultedSids) {
      if (Draw() < kFaultChance) ArmFault(sid);
    }
  }
  void ArmFault(int sid) {
    const std::string kind = Pick(kFaultKinds);
    std::string rule = R"({"sid":)" + std::to_string(sid) + R"(,"fault":")" + kind + "\"";
    if (kind == "delay") rule += R"(,"seconds":)" + std::to_string(kDelaySeconds);
    if (kind == "result") rule += R"(,"result":2)";
    if (kind == "sid") {
      int foreign = Pick(kForeignSids);
      if (foreign == sid) foreign = eSIDPublish;
      rule += R"(,"value":)" + std::to_string(foreign);
    }
    rule += "}";
    std::printf("soak: %s\n", rule.c_str());
    ASSERT_TRUE(server_.ArmFault(rule)) << rule;
    ++tally_.armed[kind];
    ++armedThisMatch_[kind];
  }
  // After it: the rules still armed were never hit; they go.
  void DisarmFaults() {
    std::map<std::string, int> left;
    const ReferenceServer::Answer answer = server_.Control("faults");
    rapidjson::Document rules;
    rules.Parse(answer.body.c_str());
    if (rules.IsObject() && rules.HasMember("faults") && rules["faults"].IsArray()) {
      for (const auto& rule : rules["faults"].GetArray()) ++left[rule["fault"].GetString()];
    }
    for (const auto& [kind, count] : armedThisMatch_) tally_.hit[kind] += count - left[kind];
    ASSERT_TRUE(server_.ClearFaults());
  }

  // One frame. While a request is on the wire the frames keep the clock's pace, so that the game
  // waits for the network as long as a player's would (the bot's patience and the screens'
  // timers run on game time); otherwise they run as fast as they go.
  void Frame() {
    const bool waiting = vx::HttpClient::Get().PendingCount() > 0;
    driver_.Step(1);
    if (waiting) std::this_thread::sleep_for(std::chrono::microseconds(16667));
  }
  // Frames until `done` holds; false after `seconds` of wall time.
  bool FramesUntil(const std::function<bool()>& done, int seconds = 60) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      Frame();
    }
    return true;
  }
  // Frames until nothing is on the wire or waits for the game thread.
  bool Settle() { return FramesUntil(wiretest::Quiet()); }

  // The reports in the outbox file; -1 when it does not read.
  int OutboxRecords() const {
    const std::vector<uint8_t> bytes = keeptest::ReadFile(dir_.File("outbox.bin"));
    if (bytes.empty()) return 0;
    ServiceOutbox::Contents contents;
    if (ServiceOutbox::Decode(bytes.data(), bytes.size(), contents) != ServiceOutbox::Status::kOk) return -1;
    return static_cast<int>(contents.entries.size());
  }
  // With the faults gone, the kept reports reach the server: the game sends them when the
  // server answers another call, here the player opening the ranking.
  bool Drain() {
    for (int attempt = 0; attempt < 5; ++attempt) {
      if (!Settle()) return false;
      if (OutboxRecords() == 0) return true;
      service_->GetWorldWinGamesBoard();
    }
    return Settle() && OutboxRecords() == 0;
  }

  // The server's log of the game calls since the last look: sends and applications per key.
  void ReadRequestLog() {
    const rapidjson::Document log = server_.Requests();
    if (!log.IsObject() || !log.HasMember("requests")) return;
    for (const auto& e : log["requests"].GetArray()) {
      if (!e["idempotencyKey"].IsString()) continue;
      const auto id = std::make_tuple(e["time"].GetDouble(), e["uid"].GetInt(), e["sid"].GetInt());
      if (!seenRequests_.insert(id).second) continue;
      const std::string key = e["idempotencyKey"].GetString();
      ++tally_.sendsOfKey[key];
      bool stopped = false;
      for (const auto& fault : e["faults"].GetArray())
        stopped = stopped || std::string(fault.GetString()) == "result";
      const bool repeat = e["repeat"].GetBool();
      if (repeat) ++tally_.repeats;
      if (e["result"].IsInt() && e["result"].GetInt() == 1 && !repeat && !stopped) ++tally_.appliedOfKey[key];
    }
  }

  void ExpectAgree(const std::string& when) {
    const Figures local = OfProfile(*role_);
    const Figures stored = Stored();
    if (!(local == stored)) {
      ++tally_.mismatches;
      ADD_FAILURE() << when << " (seed " << seed_ << "): the profiles differ\n  local:  " << Describe(local)
                    << "\n  server: " << Describe(stored);
    }
    EXPECT_EQ(local.games, startGames_ + tally_.played) << when << ": a match paid for and not played";
    EXPECT_EQ(local.statements, startStatements_ + statementsPlayed_) << when;
  }

  // Plays one match at `stage`: true when it was played to its result.
  bool PlayMatch(int stage) {
    MatchBot::Options options;
    options.accuracy = static_cast<float>(0.3 + 0.7 * Draw());
    options.delay = 0.2f;
    options.stage = stage;
    options.matches = 1;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (std::chrono::steady_clock::now() < deadline) {
      MatchBot bot(options);
      bot.SetDoneAction(nullptr);
      bot.Start();
      if (!FramesUntil([&] { return bot.IsFinished(); }, 120)) break;
      if (bot.GetMatchesPlayed() > 0) return true;
      // The bot gave up on the stage list. A player still waiting for the start keeps waiting;
      // otherwise the start was refused.
      UILevel* level = dynamic_cast<UILevel*>(MySingleton<MyUIMgr>::GetInstance()->GetUI(eUILevel));
      const bool waiting =
          MySingleton<MySceneMgr>::GetInstance()->GetCurrentScene() != eSceneWait ||
          (level != nullptr && level->GetLoading() != nullptr && level->GetLoading()->IsVisible()) ||
          vx::HttpClient::Get().PendingCount() > 0;
      if (!waiting) return false;
    }
    ADD_FAILURE() << "the match at stage " << stage << " did not end (seed " << seed_ << ")";
    return false;
  }

  // A new run of the game on the same writable directory: the profile read from its save file,
  // a new service manager that logs in (with a random fault on the log-in when `faulted`). A
  // log-in that gets through brings the server's profile, which must hold what the local one has.
  void Relaunch(bool faulted) {
    const Figures before = OfProfile(*role_);
    {
      MyRoleKeep fromFile;
      EXPECT_EQ(OfProfile(fromFile), before) << "the save file differs from the profile";
    }
    if (faulted) {
      ArmFault(eSIDLogin);
    }
    MyServiceMgr fresh;
    fresh.Login();
    ASSERT_TRUE(Settle());
    if (!faulted) {
      EXPECT_TRUE(fresh.IsLoggedIn());
    }
    DisarmFaults();
    // A log-in also evaluates the achievements (nothing does while the player is logged out), so
    // a role or skill level they grant may come now, reported like any other change.
    const Figures after = OfProfile(*role_);
    EXPECT_EQ(after.Counted(), before.Counted()) << "the log-in of the relaunch changed the profile";
    EXPECT_EQ(Stored(), after);
  }

  long seed_ = 0;
  int matches_ = 0;
  unsigned short draws_[3] = {};
  TempDir dir_{true};
  MatchSetup setup_;
  ReferenceServer server_;
  MyRoleKeep* role_ = MySingleton<MyRoleKeep>::GetInstance();
  MyServiceMgr* service_ = MySingleton<MyServiceMgr>::GetInstance();
  Tally tally_;
  std::map<std::string, int> armedThisMatch_;
  std::set<std::tuple<double, int, int>> seenRequests_;
  int32_t startGames_ = 0;
  int32_t startStatements_ = 0;
  int32_t statementsPlayed_ = 0;
};

TEST_F(Soak, BotMatchesUnderRandomFaultsLoseNothing) {
  ASSERT_TRUE(server_.IsRunning()) << server_.Log();
  ASSERT_NO_FATAL_FAILURE(Link());
  startGames_ = OfProfile(*role_).games;
  startStatements_ = OfProfile(*role_).statements;
  const auto began = std::chrono::steady_clock::now();
  WaitScene::SetShowStagesOnEnter(true);
  MyStageDataMgr* stages = MySingleton<MyStageDataMgr>::GetInstance();
  for (int match = 1; match <= matches_; ++match) {
    const std::string when = "after match " + std::to_string(match);
    ArmFaults();
    if (match == 1) {
      vx::Director::Get().RunWithScene(WaitScene::CreateScene());  // the launch's log-in goes now
    }
    const int unlocked =
        std::max<int>(1, std::min<int>(MySingleton<MySetKeep>::GetInstance()->GetUnlockedStage(), 3));
    const int stage = 1 + static_cast<int>(Draw() * unlocked) % unlocked;
    const Figures before = OfProfile(*role_);
    if (PlayMatch(stage)) {
      ++tally_.played;
      statementsPlayed_ += stages->GetData(static_cast<uint16_t>(stage))->Level_QuestionNB;
    } else {
      ++tally_.refused;
      Settle();
      const Figures after = OfProfile(*role_);
      EXPECT_EQ(after.coins, before.coins) << when << ": a refused start took coins";
      EXPECT_EQ(after.games, before.games) << when;
    }
    DisarmFaults();
    ASSERT_TRUE(Drain()) << when << ": the outbox did not drain (" << OutboxRecords() << " reports)";
    ReadRequestLog();
    ExpectAgree(when);
    if (HasFatalFailure()) return;
    if (match % kRelaunchEvery == 0) {
      armedThisMatch_.clear();
      ASSERT_NO_FATAL_FAILURE(Relaunch(true));
    }
  }

  ASSERT_TRUE(Drain());
  ReadRequestLog();
  ExpectAgree("at the end");
  EXPECT_EQ(OutboxRecords(), 0);
  ASSERT_NO_FATAL_FAILURE(Relaunch(false));

  int resent = 0;
  int appliedOnce = 0;
  for (const auto& [key, sends] : tally_.sendsOfKey) {
    resent += sends - 1;
    const int applied = tally_.appliedOfKey.count(key) ? tally_.appliedOfKey.at(key) : 0;
    if (applied == 1) {
      ++appliedOnce;
    } else {
      ADD_FAILURE() << "report " << key << " applied " << applied << " times (seed " << seed_ << ")";
    }
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  std::printf("soak: seed %ld: %d matches played, %d starts refused, %.1f s\n", seed_, tally_.played,
              tally_.refused, seconds);
  for (const char* kind : kFaultKinds) {
    std::printf("soak: fault %-8s armed %3d, hit %3d\n", kind, tally_.armed[kind], tally_.hit[kind]);
  }
  std::printf(
      "soak: %zu reports, %d resent, %d answered with the stored reply, %d applied exactly once, "
      "%d mismatches\n",
      tally_.sendsOfKey.size(), resent, tally_.repeats, appliedOnce, tally_.mismatches);
  const Figures end = OfProfile(*role_);
  std::printf("soak: at the end %s\n", Describe(end).c_str());
  EXPECT_EQ(tally_.played + tally_.refused, matches_);
}

}  // namespace
