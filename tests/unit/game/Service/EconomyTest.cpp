// The economy calls: guard, local checks, the local change and save, and what is reported.
#include <gtest/gtest.h>

#include "Keep/ExtraKeep.h"
#include "Keep/MissionDisplayData.h"
#include "Keep/RoleOwnKeep.h"
#include "Keep/SkillKeep.h"
#include "support/game/ServiceTestSupport.h"

namespace {

using servicetest::ServiceFixture;
using Economy = ServiceFixture;

// The profile starts with 100 coins. Role values are checked straight after a call, while commands
// and notices are read after Deliver.
TEST_F(Economy, StartGameOfflineIsRefusedAndTakesNothing) {
  service->StartGame(40, 5);
  EXPECT_EQ(role->GetMoney(), 100);
  EXPECT_EQ(role->GetBaseInfo().allGames_, 0);
  EXPECT_EQ(role->GetBaseInfo().allQAs_, 0);
  Deliver();
  EXPECT_EQ(Commands(eUILevel), std::vector<std::string>{"19:false"});
  EXPECT_EQ(NoticeTexts(), std::vector<std::string>{"13:code 1004"});
  // Loads the profile again, so a change that had been written to the save would show up here.
  role->InitData();  // nothing was saved either
  EXPECT_EQ(role->GetMoney(), 100);
  EXPECT_EQ(role->GetBaseInfo().allGames_, 0);

  // Still offline, yet the notice is about the price and not code 1004, so the price check comes
  // before the network check.
  service->StartGame(101, 5);  // too dear: nothing changes
  Deliver();
  EXPECT_EQ(role->GetMoney(), 100);
  EXPECT_EQ(NoticeTexts(), std::vector<std::string>{"9:not enough"});

  SetNetwork(true);
  // 100 - 60 leaves 40 coins; the second argument, 5, is added to the question total.
  service->StartGame(60, 5);  // online but not linked: the match may start, nothing sent
  Deliver();
  EXPECT_EQ(role->GetMoney(), 40);
  EXPECT_EQ(role->GetBaseInfo().allGames_, 1);
  EXPECT_EQ(role->GetBaseInfo().allQAs_, 5);
  EXPECT_EQ(Commands(eUILevel).back(), "19:true");
  EXPECT_TRUE(NoticeTexts().empty());
  EXPECT_TRUE(sent.empty());
}

// The arguments are experience, coins, wins and right answers. Coins go from 100 to 250, while
// mission progress stays at 0 because the profile is not linked.
TEST_F(Economy, EndGameForAnUnlinkedProfileChangesItLocallyOnly) {
  service->GetEnemyData(3);
  Deliver();
  ASSERT_EQ(service->GetEnemyList().size(), 3u);
  SetNetwork(true);
  service->EndGame(57, 150, 1, 4);
  // Ending the match also empties the list of enemies fetched for it.
  EXPECT_TRUE(service->GetEnemyList().empty());
  EXPECT_EQ(role->GetExp(), 57);
  EXPECT_EQ(role->GetMoney(), 250);
  EXPECT_EQ(role->GetBaseInfo().winGames_, 1);
  EXPECT_EQ(role->GetBaseInfo().winQAs_, 4);
  EXPECT_EQ(role->GetBaseInfo().winMoney_, 150);
  EXPECT_EQ(role->GetExtraKeep().GetMissionProgress("PLAY"), 0);
  Deliver();
  EXPECT_TRUE(sent.empty());
  EXPECT_TRUE(NoticeTexts().empty());  // 1005 is silent
  // Reloading proves that the 250 coins reached the save and not just memory.
  role->InitData();
  EXPECT_EQ(role->GetMoney(), 250);
}

// One call sends three requests in a fixed order: the match result, the coins paid by a finished
// mission step, then the new mission progress.
TEST_F(Economy, EndGameForALinkedProfileReportsAndAdvancesMissions) {
  SetNetwork(true);
  Link();
  LogCapture log;
  service->EndGame(20, 30, 1, 3);
  ASSERT_EQ(sent.size(), 3u);
  EXPECT_EQ(sent[0].sid, eSIDEndGame);
  EXPECT_EQ(sent[0].parameter,
            R"({"ObjID":"acc-1","FBObjID":"fb-obj","LV":1,"AddExp":20,"AddMoney":30,"AddWinGames":1,)"
            R"("AddWinQAs":3,"BuffScore":22})");
  // EDGE (running this very hour) counts the win and pays its step at once; ODD's kind is not
  // fed; PLAY counts the match.
  EXPECT_EQ(sent[1].sid, eSIDUpdateMoney);
  // The mission's 10 coins travel as a separate change; they are not folded into the 30 of the
  // match report.
  EXPECT_EQ(sent[1].parameter, R"({"ObjID":"acc-1","FBObjID":"fb-obj","AddMoney":10,"AddDiamond":0})");
  EXPECT_EQ(sent[2].sid, eSIDSetMission);
  // The progress is JSON text carried as a string inside JSON, so its quotes arrive escaped.
  EXPECT_EQ(sent[2].parameter,
            R"({"ObjID":"acc-1","FBObjID":"fb-obj","ExtraZip":"{\"a\":false,\"EDGE\":1,\"PLAY\":1}"})");
  // A mission kind that cannot be fed is logged and skipped, and the other missions still advance.
  EXPECT_TRUE(log.Contains("MyServiceMgr::SetMissionProgress unsupport 4"));
  EXPECT_EQ(role->GetMoney(), 100 + 30 + 10);
}

// EDGE runs from hour 12 to hour 14, both included, so hours 11 and 15 on either side must leave
// it at 0. PLAY advances at all four hours.
TEST_F(Economy, MissionHoursAreInclusive) {
  const struct {
    int hour;
    int64_t edge;
  } cases[] = {{11, 0}, {12, 1}, {14, 1}, {15, 0}};
  for (const auto& c : cases) {
    // Each hour needs a new profile, otherwise the progress of the previous round would add up.
    FreshProfile();
    now = servicetest::LocalTime(2026, 6, 15, c.hour);
    service->SetMissionProgress(1, 1, 0, 0, 0);
    EXPECT_EQ(role->GetExtraKeep().GetMissionProgress("EDGE"), c.edge) << c.hour;
    EXPECT_EQ(role->GetExtraKeep().GetMissionProgress("PLAY"), 1) << c.hour;
  }
}

// The device's clock set back a day and forward ten years around a running mission: matches
// outside its hours do not count, what it counted stays, and its step is paid once. PLAY runs
// throughout and pays 200 coins at its third match.
TEST_F(Economy, AClockThatJumpsNeitherPaysTwiceNorLosesMissionProgress) {
  const int64_t inWindow = servicetest::LocalTime(2026, 6, 15, 12);
  const struct {
    int64_t now;
    int64_t edge, coins;
  } jumps[] = {
      {inWindow, 1, 110},                           // the win pays EDGE's 10 coins
      {inWindow - 24 * 3600, 1, 110},               // a day back: before its hours
      {inWindow + 10LL * 365 * 24 * 3600, 1, 310},  // ten years on: long after them
      {inWindow + 3600, 2, 310},                    // back in its hours: counted, not paid again
  };
  for (const auto& j : jumps) {
    now = j.now;
    service->SetMissionProgress(1, 1, 0, 0, 0);
    Deliver();
    EXPECT_EQ(role->GetExtraKeep().GetMissionProgress("EDGE"), j.edge) << j.now;
    EXPECT_EQ(role->GetMoney(), j.coins) << j.now;
    // The farm's clock follows: nothing below zero, nothing above its storage, a readable text.
    EXPECT_GE(role->GetAllowFarmMoney(), 0) << j.now;
    EXPECT_LE(role->GetAllowFarmMoney(), role->GetFarmStorage()) << j.now;
    EXPECT_EQ(std::string(role->GetFullStorageLeftTime()).size(), 5U) << j.now;
  }
  TakeNotices();
  role->InitData();  // and all of it was saved
  EXPECT_EQ(role->GetExtraKeep().GetMissionProgress("EDGE"), 2);
  EXPECT_EQ(role->GetExtraKeep().GetMissionProgress("PLAY"), 4);
  EXPECT_EQ(role->GetMoney(), 310);
}

// A stamp is year, month, day and hour written as one number: 2026061512 is 15 June 2026, hour 12.
// A mission gives one row per target, so PLAY fills three rows; by hour 15 EDGE has dropped out.
TEST_F(Economy, TheMissionListShowsEveryStepOfTheRunningMissions) {
  const struct {
    int64_t stamp;
    std::vector<std::string> rows;  // "id:target"
  } cases[] = {
      {2026061512, {"EDGE:1", "ODD:1", "PLAY:3", "PLAY:10", "PLAY:30"}},
      {2026061515, {"ODD:1", "PLAY:3", "PLAY:10", "PLAY:30"}},
      {1999123123, {}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> rows;
    for (const MissionDisplayData& m : MissionDisplayData::BuildList(c.stamp))
      rows.push_back(m.missionID_ + ":" + std::to_string(m.target_));
    EXPECT_EQ(rows, c.rows) << c.stamp;
  }
  // Without EDGE, index 1 is the PLAY row with target 3.
  const MissionDisplayData first = MissionDisplayData::BuildList(2026061515).at(1);
  EXPECT_EQ(first.type_, 5);
  EXPECT_EQ(first.rewardKind_, eRewardMoney);
  EXPECT_EQ(first.amount_, 200);
  // The condition is still a format string; the target has not been filled in.
  EXPECT_EQ(first.condition_, "play %lld");
}

// Progress runs 12, 17, 30. The first step passes targets 3 and 10 and pays 200 coins and 5
// diamonds, the second reaches no target, and the third lands exactly on 30, which is enough to
// pay.
TEST_F(Economy, MissionStepsArePaidOnceEachInTargetOrder) {
  SetNetwork(true);  // not linked: the payments' reports end silently
  ExtraKeep& extra = role->GetExtraKeep();
  const struct {
    int64_t delta;
    int64_t coins, diamonds;
    const char* roles;
    std::vector<int> notices;
  } steps[] = {
      {12, 300, 5, "01", {19, 20}},  // targets 3 and 10
      {5, 300, 5, "01", {}},
      {13, 300, 5, "01000001", {21}},  // target 30: role 7
  };
  for (const auto& s : steps) {
    EXPECT_TRUE(extra._SetMissionProgress("PLAY", s.delta));
    Deliver();
    EXPECT_EQ(role->GetMoney(), s.coins);
    EXPECT_EQ(role->GetDiamond(), s.diamonds);
    // The position in the flag string is the role ID: role 1 is owned from the start, and gaining
    // role 7 lengthens the string to eight characters.
    EXPECT_EQ(role->GetRoleOwnKeep().GetFlags(), s.roles);
    EXPECT_EQ(NoticeTypes(), s.notices);
  }
  EXPECT_EQ(extra.GetMissionProgress("PLAY"), 30);
  // The return value tells whether a step was paid, not whether progress was stored: NONE returns
  // false and still keeps its 4. An ID that was never set reads as 0.
  EXPECT_FALSE(extra._SetMissionProgress("PLAY", 0));
  EXPECT_FALSE(extra._SetMissionProgress("NONE", 4));  // kept, but no row pays
  EXPECT_EQ(extra.GetMissionProgress("NONE"), 4);
  EXPECT_EQ(extra.GetMissionProgress("NEVER"), 0);
}

// Diamonds are accepted up to the largest 32-bit signed value and refused one above it. Role IDs
// run from 1 to 65535, and a role already owned is not paid again.
TEST_F(Economy, RewardKindsAtTheirBounds) {
  const struct {
    RewardType kind;
    int64_t amount;
    bool paid;
  } cases[] = {
      {eRewardDiamond, 2147483647, true},
      {eRewardDiamond, 2147483648LL, false},
      {eRewardRole, 0, false},
      {eRewardRole, 65536, false},
      {eRewardRole, 1, false},  // already owned
      {eRewardRole, 65535, true},
      {eRewardMoney, 5, true},
  };
  SetNetwork(true);
  for (const auto& c : cases) {
    FreshProfile();
    service->AddReward("M", c.kind, c.amount);
    Deliver();
    // A new profile has no diamonds, two role flags and 100 coins, so a difference in any of these
    // means the reward was paid.
    const bool changed =
        role->GetDiamond() != 0 || role->GetRoleOwnKeep().GetLength() != 2 || role->GetMoney() != 100;
    EXPECT_EQ(changed, c.paid) << c.kind << " " << c.amount;
    const std::vector<NoticeData> notices = TakeNotices();
    // A paid reward gives exactly one notice; a refused one gives none.
    EXPECT_EQ(notices.size(), c.paid ? 1u : 0u) << c.kind << " " << c.amount;
    if (!notices.empty()) {
      EXPECT_EQ(notices[0].title_, "Mission M");
    }
  }
  LogCapture log;
  // The cast makes a kind outside the handled ones, which must end in a log line.
  service->AddReward("M", static_cast<RewardType>(4), 1);
  EXPECT_TRUE(log.Contains("MyServiceMgr::AddReward unsupport 4"));
}

// Spending down to exactly 0 is allowed. After that, one coin or one diamond less is refused, each
// with its own notice.
TEST_F(Economy, UpdateMoneyNeverLeavesANegativeTotal) {
  SetNetwork(true);
  service->UpdateMoney(-100, 0);
  EXPECT_EQ(role->GetMoney(), 0);
  service->UpdateMoney(-1, 0);
  service->UpdateMoney(0, -1);
  Deliver();
  EXPECT_EQ(role->GetMoney(), 0);
  EXPECT_EQ(NoticeTexts(), (std::vector<std::string>{"9:not enough", "9:not enough"}));
}

TEST_F(Economy, SkillPurchaseChecksInOrder) {
  // A skill is packed as kind in the high byte and level in the low byte: 2 << 8 | 3 is 515, kind
  // 2 at level 3.
  role->_SetSkillLV(2 << 8 | 3);  // the last level of kind 2
  role->_AddMoney(-100);
  const struct {
    SkillType skill;
    int64_t coins;
    const char* notice;
  } cases[] = {
      {eSkillScore, 0, "13:code 1010"},  // last level, before the level and price checks
      {eSkillScore, 1000, "13:code 1010"},
      {eSkillCoin, 0, "9:not enough"},  // level 1 → 2 costs 100 coins
  };
  for (const auto& c : cases) {
    // Adds the difference to reach exactly the wanted number of coins, whatever the previous case
    // left.
    role->_AddMoney(c.coins - role->GetMoney());
    service->AddSkillLV(c.skill);
    Deliver();
    EXPECT_EQ(NoticeTexts(), std::vector<std::string>{c.notice}) << c.skill;
  }
  // 1 << 8 | 2 is 258, kind 1 at level 2. The player is still at level 1, so the purchase is
  // refused with code 1013.
  role->_SetSkillLV(1 << 8 | 2);  // level 2 → 3 needs player level 2
  role->_AddDiamond(5);
  service->AddSkillLV(eSkillCoin);
  Deliver();
  EXPECT_EQ(NoticeTexts(), std::vector<std::string>{"13:code 1013"});

  // Back to level 1 with 150 coins: the purchase takes 100, leaves 50 and raises the coin bonus to
  // 12.
  role->_SetSkillLV(1 << 8 | 1);
  role->_AddMoney(150 - role->GetMoney());
  SetNetwork(true);
  service->AddSkillLV(eSkillCoin);
  EXPECT_EQ(role->GetSkillKeep().GetLevel(eSkillCoin), 2);
  EXPECT_EQ(role->GetMoney(), 50);
  EXPECT_EQ(role->GetSkillCoinBonus(), 12);
  Deliver();
  EXPECT_EQ(Commands(eUISkill), std::vector<std::string>{"21"});  // not linked: the screen refreshes
  EXPECT_TRUE(NoticeTexts().empty());
}

TEST_F(Economy, AGuardFailureChangesNothing) {
  // Writes the field directly, past the role's own setters, so the guard finds a total it did not
  // record.
  const_cast<PlayerBaseInfo&>(role->GetBaseInfo()).diamond_ = 999;
  service->StartGame(10, 5);
  service->SetRanked();
  service->UpdateMoney(5, 0);
  Deliver();
  EXPECT_EQ(role->GetMoney(), 100);
  EXPECT_EQ(role->GetBaseInfo().allGames_, 0);
  EXPECT_FALSE(role->GetExtraKeep().IsRanked());
  // All three calls stop at code 1012 although the test is offline, so the guard runs before the
  // network check.
  EXPECT_EQ(NoticeTexts(), (std::vector<std::string>{"13:code 1012", "13:code 1012", "13:code 1012"}));
}

TEST_F(Economy, RefusedChangesReportNothingToChange) {
  // The first call goes through offline: it pays the 30 diamonds and only reports code 1004. The
  // second finds the profile already ranked and pays nothing.
  service->SetRanked();
  service->SetRanked();
  service->SetRoleID(4);   // not owned
  service->SetOwnRole(1);  // owned already
  Deliver();
  EXPECT_EQ(role->GetDiamond(), 30);
  EXPECT_EQ(NoticeTexts(),
            (std::vector<std::string>{"13:code 1004", "13:code 1010", "13:code 1010", "13:code 1010"}));

  SetNetwork(true);
  service->SetFriendNumber(0);  // did not grow: silent
  // Growing from 0 to 2 friends is stored and brings a notice for 2 diamonds. Code 1005 is silent
  // in the other unlinked calls above.
  service->SetFriendNumber(2);  // not linked: this call alone shows it
  Deliver();
  EXPECT_EQ(role->GetBaseInfo().friendNumber_, 2);
  EXPECT_EQ(NoticeTexts(), (std::vector<std::string>{"5:2 diamonds", "13:code 1005"}));
}

// With one coin per 60 seconds, 600 seconds give 10. The coins are added on delivery, not by the
// call itself, and farmTime_ moves to the current time.
TEST_F(Economy, FarmCollectsLocallyWhenNotLinked) {
  SetNetwork(true);
  now += 600;
  service->FarmMoney();
  EXPECT_EQ(role->GetMoney(), 100);
  Deliver();  // (10, 1005): collected from the device clock
  Deliver();
  EXPECT_EQ(role->GetMoney(), 110);
  EXPECT_EQ(role->GetBaseInfo().farmTime_, now);
  role->InitData();
  EXPECT_EQ(role->GetMoney(), 110);  // saved

  Link();
  // Once linked, the call sends a request with the rate and the storage limit. It is the only one
  // sent, so the unlinked round before it sent nothing.
  service->FarmMoney();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].parameter, R"({"ObjID":"acc-1","FBObjID":"fb-obj","FarmGap":60,"Storage":300})");
}

}  // namespace
