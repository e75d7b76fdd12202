// MyServiceMgr: the economy calls — farm, coins and diamonds, rewards, matches, missions,
// roles, skills, friends and the rating — with their replies and what their outcomes do. Write
// replies: "Result" 1 delivers success, 2 nothing, anything else a failure; the farm's reply
// carries the farmed time.
#include <cstdint>
#include <memory>
#include <string>

#include "Base/MyDebug.h"
#include "Base/MySingleton.h"
#include "Data/ContentIds.h"
#include "Data/MyMissionDataMgr.h"
#include "Data/SkillData.h"
#include "Engine/scene/Director.h"
#include "Engine/scene/Scheduler.h"
#include "Keep/ExtraKeep.h"
#include "Keep/KeepClock.h"
#include "Keep/NoticeRow.h"
#include "Keep/RoleOwnKeep.h"
#include "Keep/SkillKeep.h"
#include "PreMgr/MyAudioMgr.h"
#include "PreMgr/MyNoticeMgr.h"
#include "Service/MyServiceMgr.h"
#include "Service/ServiceContext.h"
#include "Service/ServiceParams.h"

using service::kResultLater;
using service::kResultOk;
using service::Role;
using service::UI;

using Status = ServiceReplyParser::Status;

namespace {

// The mission notice: the row's title with the mission id, its text with the amount or as stored.
void PushRewardNotice(int type, const std::string& missionID, const int64_t* amount) {
  const std::string title = NoticeRow::Title(type, "s", missionID.c_str());
  // The amount comes as a pointer so that a missing amount differs from a zero one: a pointer to 0
  // still prints 0, while null leaves the stored text as it is.
  const std::string text = amount != nullptr ? NoticeRow::Text(type, "D", static_cast<long long>(*amount))
                                             : NoticeRow::Text(type, "");
  NoticeRow::Push(type, title.c_str(), text.c_str());
}

}  // namespace

// Each row ties a service id and a call kind to the reply handler, the outcome handler, an
// optional handler for a call left unanswered, and the traits. With null in the fifth place
// RecoverUnanswered does nothing for that call. The farm row lacks kReport, so SetRequest does not
// put it in the outbox and it is not sent again after a failure.
std::span<const MyServiceMgr::Call> MyServiceMgr::EconomyCalls() {
  // The table is static because the returned span points into it after the function has ended.
  static constexpr Call kCalls[] = {
      {eSIDUpdateOwnRoles, eAPIUpdateOwnRoles, &MyServiceMgr::UpdateOwnRolesFinish,
       &MyServiceMgr::ErrorUnlessSuccessOrUnlinked, nullptr, kReport},
      {eSIDSetRole, eAPISetRole, &MyServiceMgr::SetRoleFinish, &MyServiceMgr::ErrorUnlessSuccessOrUnlinked,
       nullptr, kReport},
      {eSIDUpdateSkills, eAPIUpdateSkills, &MyServiceMgr::UpdateSkillsFinish,
       &MyServiceMgr::UpdateSkillsOutcome, &MyServiceMgr::UpdateSkillsUnanswered, kReport},
      {eSIDFarmMoney, eAPIFarmMoney, &MyServiceMgr::FarmMoneyFinish, &MyServiceMgr::FarmMoneyOutcome,
       nullptr},
      {eSIDUpdateMoney, eAPIUpdateMoney, &MyServiceMgr::UpdateMoneyFinish,
       &MyServiceMgr::ErrorUnlessSuccessOrUnlinked, nullptr, kReport},
      // The stage list waits for the start: without a usable reply the match is played all the same,
      // as its report stays in the outbox for the server.
      {eSIDStartGame, eAPIStartGame, &MyServiceMgr::StartGameFinish, &MyServiceMgr::StartGameOutcome,
       &MyServiceMgr::StartGameUnanswered, kReport},
      {eSIDEndGame, eAPIEndGame, &MyServiceMgr::EndGameFinish, &MyServiceMgr::ErrorUnlessSuccessOrUnlinked,
       nullptr, kReport},
      {eSIDSetFriendNumber, eAPISetFriendNumber, &MyServiceMgr::SetFriendNumberFinish,
       &MyServiceMgr::ErrorUnlessSuccess, nullptr, kReport},
      {eSIDSetRanked, eAPISetRanked, &MyServiceMgr::SetRankedFinish,
       &MyServiceMgr::ErrorUnlessSuccessOrUnlinked, nullptr, kReport},
      {eSIDSetMission, eAPISetMission, &MyServiceMgr::SetMissionFinish,
       &MyServiceMgr::ErrorUnlessSuccessOrUnlinked, nullptr, kReport},
  };
  return kCalls;
}

// --- Requests.

void MyServiceMgr::FarmMoney() {
  // The sound plays before the deferral, and what is deferred is FarmMoneyCollect, so a tap is
  // heard at once and not a second time when the waiting call runs.
  MySingleton<MyAudioMgr>::GetInstance()->PlayEffect(ContentIds::kSoundFarm, false);
  if (DeferWhileProfileComes([this] { FarmMoneyCollect(); })) return;
  FarmMoneyCollect();
}

// Nothing is credited here. The money comes when FarmMoneyFinish gets a number of seconds, either
// from the server's reply or, for an unlinked player, from FarmMoneyOutcome.
void MyServiceMgr::FarmMoneyCollect() {
  if (!Guard(eAPIFarmMoney)) return;
  ServiceParams params;
  Identity(params);
  params.Int("FarmGap", Role()->GetFarmGap()).Int("Storage", Role()->GetFarmStorage());
  Report(eAPIFarmMoney, eSIDFarmMoney, params);
}

// Linked and unlinked farming both end in this overload. The work is posted to the game thread and
// captures just the seconds, so it does not depend on this object still being there; the screen is
// refreshed if _FarmMoney accepts the time.
void MyServiceMgr::FarmMoneyFinish(int64_t seconds) {
  vx::Director::Get().GetScheduler().PerformFunctionInGameThread([seconds] {
    if (Role()->_FarmMoney(seconds)) Role()->Refresh();
  });
}

// Both amounts are signed differences, and a negative one spends. They are checked together before
// either is applied, so a refusal leaves coins and diamonds as they were.
void MyServiceMgr::UpdateMoney(int64_t coins, int32_t diamonds) {
  if (DeferWhileProfileComes([this, coins, diamonds] { UpdateMoney(coins, diamonds); })) return;
  if (!Guard(eAPIUpdateMoney)) return;
  int64_t money = 0;
  int32_t diamond = 0;
  // The sums serve the check alone. With 100 coins, a change of -150 gives -50 and is refused;
  // -100 gives 0 and passes. A sum that overflows its type is refused with the same code.
  if (__builtin_add_overflow(Role()->GetMoney(), coins, &money) || money < 0 ||
      __builtin_add_overflow(Role()->GetDiamond(), diamonds, &diamond) || diamond < 0) {
    APICommonFinish(eAPIUpdateMoney, eResultNotEnoughMoney);
    return;
  }
  Role()->_AddMoney(coins);
  Role()->_AddDiamond(diamonds);
  ServiceParams params;
  Identity(params);
  // The report carries the differences, not the new totals, so the server has to apply it exactly
  // once.
  params.Int("AddMoney", coins).Int("AddDiamond", diamonds);
  Report(eAPIUpdateMoney, eSIDUpdateMoney, params);
}

// The mission id is used for the notice alone. For a role reward the amount is the role's id, not
// a quantity.
void MyServiceMgr::AddReward(const std::string& missionID, RewardType kind, int64_t amount) {
  switch (kind) {
    case eRewardMoney:
      UpdateMoney(amount, 0);
      PushRewardNotice(ContentIds::kNoticeRewardMoney, missionID, &amount);
      return;
    case eRewardDiamond:
      // Diamonds are 32 bits wide. Without this test an amount of 3000000000 would become
      // -1294967296 in the cast below and take diamonds away.
      if (amount < INT32_MIN || amount > INT32_MAX) return;
      UpdateMoney(0, static_cast<int32_t>(amount));
      PushRewardNotice(ContentIds::kNoticeRewardDiamond, missionID, &amount);
      return;
    case eRewardRole:
      // The range test comes before the cast because 65537 would otherwise turn into role 1. A
      // role that SetOwnRoleCheck turns down gets neither a report nor a notice.
      if (amount < 1 || amount > UINT16_MAX ||
          !Role()->GetRoleOwnKeep().SetOwnRoleCheck(static_cast<uint16_t>(amount)))
        return;
      SetOwnRole(static_cast<uint16_t>(amount));
      PushRewardNotice(ContentIds::kNoticeRewardRole, missionID, nullptr);
      return;
  }
  // Every case above returns, so this is reached only by a kind that has no case.
  MySingleton<MyDebug>::GetInstance()->Error(eResultUnsupported, "MyServiceMgr::AddReward unsupport %d",
                                             static_cast<int>(kind));
}

// All refusals come before the first change to the role, so a refused start costs nothing and
// counts nothing. The order of the tests decides which code the player gets when several apply.
void MyServiceMgr::StartGame(int64_t cost, int32_t questions) {
  if (DeferWhileProfileComes([this, cost, questions] { StartGame(cost, questions); })) return;
  if (!Guard(eAPIStartGame)) return;
  // A negative entry cost (a broken stage row) would pay the player; it is refused.
  if (cost < 0) {
    APICommonFinish(eAPIStartGame, eResultRefused);
    return;
  }
  // A balance equal to the cost is enough and leaves 0 coins.
  if (Role()->GetMoney() < cost || Role()->GetDiamond() < 0) {
    APICommonFinish(eAPIStartGame, eResultNotEnoughMoney);
    return;
  }
  // Without network the start is refused: nothing is paid or counted for a match that is not
  // played.
  if (!IsNetworkLink()) {
    APICommonFinish(eAPIStartGame, eResultNetworkLose);
    return;
  }
  // The cost is known to be zero or more here, so negating it cannot overflow.
  Role()->_AddMoney(-cost);
  // The match and its questions are counted at the start, and EndGame adds just the wins and
  // correct answers. A match that is left early therefore still counts as played.
  Role()->_AddAllGameCount(1);
  Role()->_AddAllQACount(questions);
  ServiceParams params;
  Identity(params);
  params.Int("Cost", cost).Int("AddQAs", questions);
  Report(eAPIStartGame, eSIDStartGame, params);
}

// Unlike StartGame, a missing network does not refuse the call: the match has been played, so its
// results are applied locally and the outcome is delivered afterwards. The won argument is 1 or 0,
// as the mission step below derives the losses from it.
void MyServiceMgr::EndGame(int32_t exp, int64_t coins, int32_t won, int32_t correct) {
  if (DeferWhileProfileComes([=, this] { EndGame(exp, coins, won, correct); })) return;
  // The list is emptied before the guard, so it is cleared even when the guard stops the call; a
  // deferred call clears it when it finally runs.
  enemies_.clear();
  if (!Guard(eAPIEndGame)) return;
  int64_t money = 0;
  if (__builtin_add_overflow(Role()->GetMoney(), coins, &money) || money < 0 || Role()->GetDiamond() < 0) {
    APICommonFinish(eAPIEndGame, eResultNotEnoughMoney);
    return;
  }
  Role()->_AddExp(exp);
  Role()->_AddMoney(coins);
  Role()->_AddWinGameCount(won);
  Role()->_AddWinQACount(correct);
  Role()->_AddWinMoney(coins);
  const bool reported = IsNetworkLink() && Role()->IsLinked();
  if (reported) {
    ServiceParams params;
    Identity(params);
    // The level is read after _AddExp, so it takes in whatever the new experience changed.
    params.Int("LV", Role()->GetLevel())
        .Int("AddExp", exp)
        .Int("AddMoney", coins)
        .Int("AddWinGames", won)
        .Int("AddWinQAs", correct)
        .Int("BuffScore", Role()->GetScoreBonus());
    Send(eSIDEndGame, params);
  }
  Role()->Refresh();  // once the report is kept, as Report does
  if (!IsNetworkLink()) {
    APICommonFinish(eAPIEndGame, eResultNetworkLose);
    return;
  }
  // The network was tested just above, so an unsent report at this point means the player is not
  // linked.
  if (!reported) {
    APICommonFinish(eAPIEndGame, eResultNotLinked);
    return;
  }
  // A win passes played 1, won 1, lost 0; a defeat passes 1, 0, 1.
  SetMissionProgress(1, won, 1 - won, correct, coins);
}

void MyServiceMgr::SetMissionProgress(int32_t played, int32_t won, int32_t lost, int32_t correct,
                                      int64_t coins) {
  if (!Guard(eAPISetMission)) return;
  const int64_t now = KeepClock::LocalHourStamp();
  ExtraKeep& extra = Role()->GetExtraKeep();
  bool changed = false;
  for (const auto& [id, row] : MySingleton<MyMissionDataMgr>::GetInstance()->GetRows()) {
    // Both ends of the event belong to it: a stamp equal to EventStart or EventEnd still counts.
    if (now < row->EventStart || now > row->EventEnd) continue;
    int64_t amount = 0;
    switch (row->EventType) {
      case 1:
        amount = won;
        break;
      case 2:
        amount = lost;
        break;
      case 3:
        amount = correct;
        break;
      case 5:
        amount = played;
        break;
      case 6:
        amount = coins;
        break;
      default:
        MySingleton<MyDebug>::GetInstance()->Error(
            eResultUnsupported, "MyServiceMgr::SetMissionProgress unsupport %d", row->EventType);
        // This continues the loop over the rows, not the switch, so an unsupported row is logged
        // and the others still progress.
        continue;
    }
    // The call must stand left of the ||. The other way round, the first changed row would
    // short-circuit the test and the rows after it would get no progress.
    changed = extra._SetMissionProgress(id, amount) || changed;
  }
  if (!changed) return;
  // One rebuild after the loop covers all changed rows, and it comes before GetText so that the
  // report is taken from the updated keep.
  extra.UpdateJson();
  ServiceParams params;
  Identity(params);
  params.Str("ExtraZip", extra.GetText());
  Report(eAPISetMission, eSIDSetMission, params);
}

void MyServiceMgr::SetRoleID(uint16_t id) {
  if (DeferWhileProfileComes([this, id] { SetRoleID(id); })) return;
  if (!Guard(eAPISetRole)) return;
  if (!Role()->_SetRoleID(id)) {
    APICommonFinish(eAPISetRole, eResultRefused);
    return;
  }
  ServiceParams params;
  Identity(params);
  params.Int("RoleID", id);
  Report(eAPISetRole, eSIDSetRole, params);
}

void MyServiceMgr::SetOwnRole(uint16_t id) {
  if (DeferWhileProfileComes([this, id] { SetOwnRole(id); })) return;
  if (!Guard(eAPIUpdateOwnRoles)) return;
  if (!Role()->_SetOwnRole(id)) {
    APICommonFinish(eAPIUpdateOwnRoles, eResultRefused);
    return;
  }
  UpdateOwnRoles();
}

// There is no guard or deferral here; SetOwnRole does both before it calls this. The report holds
// the whole set of role flags, not just the new role.
void MyServiceMgr::UpdateOwnRoles() {
  ServiceParams params;
  Identity(params);
  params.Str("RoleZip", Role()->GetRoleOwnKeep().GetFlags()).Int("BuffScore", Role()->GetScoreBonus());
  Report(eAPIUpdateOwnRoles, eSIDUpdateOwnRoles, params);
}

void MyServiceMgr::AddSkillLV(SkillType skill) {
  if (DeferWhileProfileComes([this, skill] { AddSkillLV(skill); })) return;
  if (!Guard(eAPIUpdateSkills)) return;
  const SkillData* row = Role()->GetSkillData(skill);
  // -1 marks the last level; any other negative price is a broken row and buys nothing either.
  if (row->Key() == 0 || row->Skill_GCoin < 0 || row->Skill_MCoin < 0) {
    APICommonFinish(eAPIUpdateSkills, eResultRefused);
    return;
  }
  if (Role()->GetLevel() < row->Skill_OpenLv) {
    APICommonFinish(eAPIUpdateSkills, eResultLevelTooLow);
    return;
  }
  if (Role()->GetMoney() < row->Skill_GCoin || Role()->GetDiamond() < row->Skill_MCoin) {
    APICommonFinish(eAPIUpdateSkills, eResultNotEnoughMoney);
    return;
  }
  // The prices are copied before the level rises, so what is paid and reported is the price that
  // was checked.
  const int64_t coins = row->Skill_GCoin;
  const int32_t diamonds = row->Skill_MCoin;
  // The level is raised before anything is paid, so a refusal here leaves nothing to give back.
  if (!Role()->_AddSkillLV(skill)) {
    APICommonFinish(eAPIUpdateSkills, eResultRefused);
    return;
  }
  Role()->_AddMoney(-coins);
  Role()->_AddDiamond(-diamonds);
  UpdateSkills(coins, diamonds);
}

void MyServiceMgr::SetSkillLV(uint16_t kindLevel) {
  if (DeferWhileProfileComes([this, kindLevel] { SetSkillLV(kindLevel); })) return;
  if (!Guard(eAPIUpdateSkills)) return;
  if (!Role()->_SetSkillLV(kindLevel)) {
    APICommonFinish(eAPIUpdateSkills, eResultRefused);
    return;
  }
  // Setting a level this way is free, so the report gives both costs as 0.
  UpdateSkills(0, 0);
}

// The callers have already changed the role and taken the price. Costs are reported as positive
// numbers: a price of 500 is applied as _AddMoney(-500) and sent as CostMoney 500.
void MyServiceMgr::UpdateSkills(int64_t coins, int32_t diamonds) {
  SkillKeep& skills = Role()->GetSkillKeep();
  ServiceParams params;
  Identity(params);
  params.Int("CostMoney", coins)
      .Int("CostDiamond", diamonds)
      .Str("SkillZip", std::string(skills.GetZipData(), static_cast<size_t>(skills.GetLength())))
      .Int("BuffScore", Role()->GetScoreBonus());
  Report(eAPIUpdateSkills, eSIDUpdateSkills, params);
}

void MyServiceMgr::SetFriendNumber(uint16_t count) {
  if (DeferWhileProfileComes([this, count] { SetFriendNumber(count); })) return;
  if (!Guard(eAPISetFriendNumber)) return;
  if (!Role()->_SetFriendNumber(count)) {
    // Here a false from the role ends as success with nothing sent, while SetRoleID and SetSkillLV
    // treat a false as a refusal.
    APICommonFinish(eAPISetFriendNumber, eResultSuccess);
    return;
  }
  ServiceParams params;
  Identity(params);
  params.Int("FriendNum", count);
  Report(eAPISetFriendNumber, eSIDSetFriendNumber, params);
}

void MyServiceMgr::SetRanked() {
  if (DeferWhileProfileComes([this] { SetRanked(); })) return;
  if (!Guard(eAPISetRanked)) return;
  ExtraKeep& extra = Role()->GetExtraKeep();
  // This step decides whether the diamonds are due, so it has to come before they are added.
  if (!extra._SetRanked()) {
    APICommonFinish(eAPISetRanked, eResultRefused);
    return;
  }
  Role()->_AddDiamond(kRankedDiamonds);
  extra.UpdateJson();
  ServiceParams params;
  Identity(params);
  params.Str("ExtraZip", extra.GetText());
  Report(eAPISetRanked, eSIDSetRanked, params);
}

// --- Replies.

void MyServiceMgr::WriteFinish(int kind, int result) {
  if (result == kResultOk) {
    APICommonFinish(kind, eResultSuccess);
  } else if (result != kResultLater) {
    APICommonFinish(kind, eResultServerFail);
  }
}

// This and the handlers below supply the call kind that the table's handler signature lacks. The
// kind must match the one in the same row of EconomyCalls, or the outcome goes to the wrong call.
void MyServiceMgr::UpdateOwnRolesFinish(int result, const std::string&) {
  WriteFinish(eAPIUpdateOwnRoles, result);
}
void MyServiceMgr::SetRoleFinish(int result, const std::string&) {
  WriteFinish(eAPISetRole, result);
}
void MyServiceMgr::UpdateSkillsFinish(int result, const std::string&) {
  WriteFinish(eAPIUpdateSkills, result);
}
void MyServiceMgr::UpdateMoneyFinish(int result, const std::string&) {
  WriteFinish(eAPIUpdateMoney, result);
}
void MyServiceMgr::StartGameFinish(int result, const std::string&) {
  WriteFinish(eAPIStartGame, result);
}
void MyServiceMgr::EndGameFinish(int result, const std::string&) {
  WriteFinish(eAPIEndGame, result);
}
void MyServiceMgr::SetFriendNumberFinish(int result, const std::string&) {
  WriteFinish(eAPISetFriendNumber, result);
}
void MyServiceMgr::SetRankedFinish(int result, const std::string&) {
  WriteFinish(eAPISetRanked, result);
}
void MyServiceMgr::SetMissionFinish(int result, const std::string&) {
  WriteFinish(eAPISetMission, result);
}

void MyServiceMgr::FarmMoneyFinish(int result, const std::string& parameter) {
  if (result == kResultOk) {
    int64_t seconds = 0;
    // A success whose number cannot be read pays nothing and ends as a server failure.
    if (ServiceReplyParser::ResultNumber(parameter, seconds) != Status::kOk) {
      service::ParseError("FarmMoneyFinish", parameter);
      APICommonFinish(eAPIFarmMoney, eResultServerFail);
      return;
    }
    FarmMoneyFinish(seconds);  // the farmed amount is the success report
  } else if (result != kResultLater) {
    APICommonFinish(eAPIFarmMoney, eResultServerFail);
  }
}

// --- Outcomes.

void MyServiceMgr::UpdateSkillsOutcome(int, int code) {
  // An unlinked player's level has already been raised locally, so it is shown just as after a
  // success.
  if (code == eResultSuccess || code == eResultNotLinked) {
    UI()->RunUI(eUISkill, eUIRunRefreshSkill);
  } else {
    CommonErrorHandle(code);
  }
}

void MyServiceMgr::UpdateSkillsUnanswered(int, int) {
  // The level was raised locally; the skill screen shows it without a second notice.
  auto life = std::weak_ptr<int>(life_);
  // The function may run after this object is gone, so it holds a weak pointer to life_ and does
  // nothing once that has expired.
  vx::Director::Get().GetScheduler().PerformFunctionInGameThread([life] {
    if (life.lock()) UI()->RunUI(eUISkill, eUIRunRefreshSkill);
  });
}

void MyServiceMgr::FarmMoneyOutcome(int, int code) {
  if (code == eResultNotLinked) {
    // Not linked: the device clock decides how long the farm has been filling.
    FarmMoneyFinish(Role()->GetFarmSeconds());
  } else {
    CommonErrorHandle(code);
  }
}

// The code is ignored, so a lost connection and an unusable reply both let the match begin.
void MyServiceMgr::StartGameUnanswered(int kind, int) {
  // The entry cost is paid locally and its report waits in the outbox: the match is played.
  APICommonFinish(kind, eResultSuccess);
}

void MyServiceMgr::StartGameOutcome(int, int code) {
  const bool started = code == eResultSuccess || code == eResultNotLinked;
  // The level screen is told in both cases, since it waits for a no as well as for a yes; the
  // notice or the error follows.
  service::RunUIFlag(eUILevel, eUIRunStartGameResult, started);
  if (started) {
    MySingleton<MyNoticeMgr>::GetInstance()->ShowCommonNotice(false);
  } else {
    CommonErrorHandle(code);
  }
}
