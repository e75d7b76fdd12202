// The profile's rules: coins, diamonds, experience and level, friends, the farm, roles,
// skills and achievements, with the events and notices each one gives.
#include <gtest/gtest.h>

#include <filesystem>

#include "Base/MyEvent.h"
#include "Data/AchieveData.h"
#include "Data/LevelData.h"
#include "Data/SkillData.h"
#include "Keep/KeepClock.h"
#include "Keep/MyRoleKeep.h"
#include "Keep/RoleOwnKeep.h"
#include "Keep/SkillKeep.h"
#include "support/game/KeepTestSupport.h"

namespace {

using keeptest::EventLog;

// A fixed start makes every farm result depend only on the seconds a test adds to it.
constexpr int64_t kNow = 1'800'000'000;

// Starts each test with a newly created profile on a clock the test controls. The clock is
// installed first, so that the profile made by InitData carries kNow as its farm time, and the old
// file is removed before InitData would read it. Notices from the setup are dropped last, so tests
// count only their own.
struct Profile : keeptest::KeepFixture {
  Profile() {
    // The clock reads the member on each call, so a test moves time by assigning to it. The lambda
    // holds this fixture's address, which is why the destructor must unhook it.
    KeepClock::SetSource([this] { return now; });
    // The first use of the singleton may have written a profile with the real clock.
    std::filesystem::remove(Path(MyRoleKeep::kFileName));
    role->InitData();
    role->Create();
    TakeNotices();
  }
  ~Profile() override {
    role->Destroy();
    KeepClock::SetSource(nullptr);
  }
  // Writes one digit per skill in kind order, so "1121111" means that kind 2 is at level 2. The
  // position only matches the kind while each level is below 10.
  std::string Skills() const {
    std::string levels;
    for (int k = 0; k < role->GetSkillKeep().GetLength(); ++k)
      levels += std::to_string(role->GetSkillKeep().GetLevel(k));
    return levels;
  }
  int64_t now = kNow;
  // Member initialisers run before the constructor body, so a first GetInstance happens before the
  // test clock is installed.
  MyRoleKeep* role = MySingleton<MyRoleKeep>::GetInstance();
};

TEST_F(Profile, LevelFollowsExperienceWithInclusiveBounds) {
  const struct {
    int32_t exp;
    uint16_t level;
  } cases[] = {{0, 1}, {100, 1}, {101, 2}, {200, 2}, {201, 3}, {800, 4}, {100000, 4}};
  for (const auto& c : cases) {
    // Starting over makes c.exp the total instead of an addition to the previous case. The last
    // case leaves the role at level 4, which the bonus checks after the loop rely on.
    role->InitData();
    role->_AddExp(c.exp);
    EXPECT_EQ(role->GetLevel(), c.level) << c.exp;
  }
  // Level 4's row gives its bonuses: score 7, coin 8, experience 9.
  EXPECT_EQ(role->GetLevelScoreBonus(), 7);
  EXPECT_EQ(role->GetLevelCoinBonus(), 8);
  EXPECT_EQ(role->GetLevelExpBonus(), 9);
}

TEST_F(Profile, ExperienceAnnouncesEveryChangeAndNoticesOnlyLevelUps) {
  role->InitAchievement();
  TakeNotices();
  EventLog events({MyEvent::kExpChange});
  role->_AddExp(50);  // still level 1
  EXPECT_EQ(events.Count(MyEvent::kExpChange), 1);
  EXPECT_EQ(events.Last(MyEvent::kExpChange), 50);
  EXPECT_EQ(events.ExpLevel(), 1);
  EXPECT_TRUE(TakeNotices().empty());
  // 50 + 60 = 110, which passes level 1's inclusive limit of 100.
  role->_AddExp(60);
  EXPECT_EQ(events.ExpLevel(), 2);
  EXPECT_EQ(NoticeTypes(), std::vector<int>{eNotifyLevelUp});
}

TEST_F(Profile, CoinsAndDiamondsNeverGoBelowZero) {
  EventLog events({MyEvent::kMoneyChange, MyEvent::kDiamondChange});
  // The profile starts with 100 coins. A withdrawal of 101 is refused as a whole, with no partial
  // payment and no event, while exactly 100 is allowed.
  EXPECT_FALSE(role->_AddMoney(-101));
  EXPECT_EQ(events.Count(MyEvent::kMoneyChange), 0);
  EXPECT_EQ(role->GetMoney(), 100);
  EXPECT_TRUE(role->_AddMoney(-100));
  EXPECT_EQ(role->GetMoney(), 0);
  // The event carries the new balance of 0, not the change of -100.
  EXPECT_EQ(events.Last(MyEvent::kMoneyChange), 0);
  // INT64_MIN has no positive counterpart in 64 bits, so this amount would overflow any test that
  // negates it first.
  EXPECT_FALSE(role->_AddMoney(INT64_MIN));
  EXPECT_TRUE(role->_AddMoney(INT64_MAX));
  EXPECT_FALSE(role->_AddMoney(1));  // past the 64-bit range
  EXPECT_FALSE(role->_AddDiamond(-1));
  EXPECT_TRUE(role->_AddDiamond(3));
  EXPECT_EQ(events.Last(MyEvent::kDiamondChange), 3);
  EXPECT_TRUE(role->Check());
}

TEST_F(Profile, FriendsPayOneDiamondEachUpToTheHundredth) {
  // Only friends up to the hundredth pay. Going from 95 to 120 gives min(120, 100) - min(95, 100)
  // = 5 diamonds, although the notice still speaks of all 25 new friends. A falling count is
  // refused and the stored one stays.
  const struct {
    uint16_t stored, count;
    bool changed;
    int32_t diamonds;
    const char* title;  // of the notice; null: none
    const char* text;
  } cases[] = {
      {95, 120, true, 5, "25 friends", "5 diamonds"},
      {100, 120, true, 0, nullptr, nullptr},
      {120, 110, false, 0, nullptr, nullptr},
      {0, 3, true, 3, "3 friends", "3 diamonds"},
  };
  for (const auto& c : cases) {
    role->InitData();
    if (c.stored > 0) {
      ASSERT_TRUE(role->_SetFriendNumber(c.stored));
    }
    // Setting the stored count above pays diamonds and raises notices too, so the balance is read
    // and the notices are dropped only after it.
    const int32_t before = role->GetDiamond();
    TakeNotices();
    EXPECT_EQ(role->_SetFriendNumber(c.count), c.changed) << c.count;
    EXPECT_EQ(role->GetDiamond() - before, c.diamonds) << c.count;
    EXPECT_EQ(role->GetBaseInfo().friendNumber_, c.changed ? c.count : c.stored);
    const std::vector<NoticeData> notices = TakeNotices();
    if (c.title == nullptr) {
      EXPECT_TRUE(notices.empty()) << c.count;
    } else {
      ASSERT_EQ(notices.size(), 1u);
      EXPECT_EQ(notices[0].title_, c.title);
      EXPECT_EQ(notices[0].description_, c.text);
    }
  }
}

TEST_F(Profile, FarmFillsOneCoinPerIntervalUpToItsStorage) {
  // The fixture's skill rows: storage 300 coins, interval 60 seconds.
  ASSERT_EQ(role->GetFarmStorage(), 300);
  ASSERT_EQ(role->GetFarmGap(), 60);
  const int64_t start = role->GetBaseInfo().farmTime_;
  // Coins are whole intervals: 150 / 60 gives 2. The time left is hours and minutes, rounded up:
  // of the 300 × 60 = 18000 seconds to full storage, 17850 remain, which is 4:57:30 and shows as
  // "04:58". At -500 there are 18500 left, 5:08:20, shown as "05:09".
  const struct {
    int64_t elapsed;
    int64_t coins;
    const char* left;
  } cases[] = {
      {150, 2, "04:58"},     {0, 0, "05:00"},       {17999, 299, "00:01"},
      {18000, 300, "--:--"}, {99999, 300, "--:--"}, {-500, 0, "05:09"},  // a clock set back farms nothing
  };
  for (const auto& c : cases) {
    now = start + c.elapsed;
    EXPECT_EQ(role->GetAllowFarmMoney(), c.coins) << c.elapsed;
    EXPECT_STREQ(role->GetFullStorageLeftTime(), c.left) << c.elapsed;
  }
  // 418000 seconds remain, about 116 hours, more than two digits can show, so the text stops at
  // its maximum.
  now = start - 400'000;
  EXPECT_STREQ(role->GetFullStorageLeftTime(), "99:59");
}

TEST_F(Profile, CollectingTheFarmPaysResetsAndAnnounces) {
  EventLog events({MyEvent::kUpdateFarm, MyEvent::kMoneyChange});
  now += 1000;
  // The argument is the farmed time in seconds and alone decides the pay: 150 / 60 gives 2 coins,
  // though the clock moved by 1000. The clock only sets the new start time.
  EXPECT_TRUE(role->_FarmMoney(150));
  EXPECT_EQ(role->GetMoney(), 102);
  EXPECT_EQ(role->GetBaseInfo().farmTime_, now);
  const std::vector<NoticeData> notices = TakeNotices();
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0].type_, 14);
  EXPECT_EQ(notices[0].description_, "2 coins");
  EXPECT_EQ(events.Order(), (std::vector<std::string>{MyEvent::kUpdateFarm, MyEvent::kMoneyChange}));

  now += 10;
  EXPECT_TRUE(role->_FarmMoney(0));  // nothing to pay: no notice, still reset and announced
  EXPECT_TRUE(role->_FarmMoney(-3600));
  EXPECT_TRUE(role->_FarmMoney(1'000'000'000));  // capped by the storage
  // 102 coins from before, nothing for 0 and -3600 seconds, and the full storage of 300 for the
  // last call make 402. Only that last call paid, hence the single notice below.
  EXPECT_EQ(role->GetMoney(), 402);
  EXPECT_EQ(role->GetBaseInfo().farmTime_, now);
  EXPECT_EQ(TakeNotices().size(), 1u);
  // Counts all four calls of this test, including the two that paid nothing.
  EXPECT_EQ(events.Count(MyEvent::kUpdateFarm), 4);
}

TEST_F(Profile, AFarmIntervalOfZeroCountsAsOneSecond) {
  // The shift binds before the or, so this packs kind 6 and level 9 as 6 × 256 + 9.
  role->_SetSkillLV(6 << 8 | 9);  // no such row: interval 0
  ASSERT_EQ(role->GetFarmGap(), 0);
  now += 10;
  EXPECT_EQ(role->GetAllowFarmMoney(), 10);
  // 290 of the 300 seconds remain and round up to five minutes.
  EXPECT_STREQ(role->GetFullStorageLeftTime(), "00:05");  // 300 coins at one a second
  EXPECT_TRUE(role->_FarmMoney(7));
  EXPECT_EQ(role->GetMoney(), 107);
}

TEST_F(Profile, CountersFeedTheirAchievements) {
  EXPECT_FALSE(role->_AddWinMoney(0));
  EXPECT_TRUE(role->_AddWinMoney(40));
  role->_AddAllGameCount(5);
  role->_AddWinGameCount(2);
  role->_AddAllQACount(30);
  role->_AddWinQACount(20);
  // Lost games have no counter of their own: 5 played minus 2 won gives 3.
  const struct {
    AcheiveType kind;
    int64_t state;
  } cases[] = {{eAcheiveWinGames, 2}, {eAcheiveLoseGames, 3}, {eAcheiveWinQAs, 20}, {eAcheiveFriends, 0},
               {eAcheiveAllGames, 5}, {eAcheiveWinMoney, 40}, {eAcheiveLevel, 1}};
  for (const auto& c : cases) EXPECT_EQ(role->GetAchieveState(c.kind), c.state) << c.kind;
  LogCapture log;
  EXPECT_EQ(role->GetAchieveState(static_cast<AcheiveType>(9)), 0);
  EXPECT_TRUE(log.Contains("MyRoleKeep::GetAchieveState unsupport 9"));
  EXPECT_EQ(role->GetBaseInfo().allQAs_, 30);
  EXPECT_TRUE(role->Check());
}

TEST_F(Profile, RolesAreGrantedOnceAndAddTheirBonuses) {
  RoleOwnKeep& roles = role->GetRoleOwnKeep();
  // The character at index i tells whether role i is owned, so "01" means role 1 alone.
  ASSERT_EQ(roles.GetFlags(), "01");
  EXPECT_FALSE(roles.SetOwnRoleCheck(0));
  // A pure question: role 9 is still missing from the flags checked below.
  EXPECT_TRUE(roles.SetOwnRoleCheck(9));
  EXPECT_FALSE(roles.SetOwnRoleCheck(1));
  EXPECT_TRUE(role->_SetOwnRole(5));
  // Granting role 5 extends the text to index 5 and fills the gap with '0'.
  EXPECT_EQ(roles.GetFlags(), "010001");
  EXPECT_FALSE(role->_SetOwnRole(5));
  EXPECT_FALSE(role->_SetOwnRole(0));
  // The fixture's role i adds i score, 10 i coin and 100 i experience percent.
  EXPECT_EQ(role->GetRoleScoreBonus(), 6);
  // Every owned role counts, not just the current one: 10 × (1 + 5) = 60.
  EXPECT_EQ(role->GetRoleCoinBonus(), 60);
  EXPECT_EQ(role->GetRoleExpBonus(), 600);

  EXPECT_FALSE(role->_SetRoleID(1));  // already current
  EXPECT_FALSE(role->_SetRoleID(4));  // not owned
  EXPECT_TRUE(role->_SetRoleID(5));
  EXPECT_EQ(role->GetRoleID(), 5);
  EXPECT_TRUE(role->Check());
}

TEST_F(Profile, SkillLevelsChangeTheirProfileValues) {
  EXPECT_EQ(Skills(), "1111111");
  EXPECT_EQ(role->GetSkillScoreBonus(), 21);
  EXPECT_TRUE(role->_AddSkillLV(eSkillScore));
  EXPECT_EQ(Skills(), "1121111");
  EXPECT_EQ(role->GetSkillScoreBonus(), 22);  // "Skill_Type" of row 2 × 256 + 2
  EXPECT_EQ(role->GetNextSkillData(eSkillScore)->Key(), 2 * 256 + 3);
  EXPECT_FALSE(role->_AddSkillLV(static_cast<SkillType>(7)));

  // Sets the level directly, without passing through level 2. Level 0 and kind 7 are refused
  // below, but a level beyond the table is accepted.
  EXPECT_TRUE(role->_SetSkillLV(3 << 8 | 3));
  EXPECT_EQ(role->GetSkillKeep().GetLevel(eSkillStorage), 3);
  EXPECT_EQ(role->GetFarmStorage(), 900);
  EXPECT_FALSE(role->_SetSkillLV(3 << 8 | 0));
  EXPECT_FALSE(role->_SetSkillLV(7 << 8 | 1));
  EXPECT_TRUE(role->_SetSkillLV(3 << 8 | 5));  // a level without a row: its values read as 0
  EXPECT_EQ(role->GetFarmStorage(), 0);
  EXPECT_TRUE(role->Check());
}

TEST_F(Profile, AchievementsGrantEveryStepReachedInOrder) {
  role->InitAchievement();
  ASSERT_NE(role->GetAchieveCursors(), nullptr);
  // The cursor points at the next step still to be reached, here the first of kind 1.
  EXPECT_EQ((*role->GetAchieveCursors())[eAcheiveWinGames]->Key(), 1 * 256 + 1);
  TakeNotices();
  // Played games go up before won ones, because lost games are their difference and would
  // otherwise drop below zero for a moment.
  role->_AddAllGameCount(60);
  // One jump to 60 passes the steps at 10 and at 50, and both must be granted, not just the higher
  // one.
  role->_AddWinGameCount(60);
  // Step 1 (10 wins) grants role 3, step 2 (50 wins) raises skill kind 1 to level 2.
  EXPECT_EQ(role->GetRoleOwnKeep().GetFlags(), "0101");
  EXPECT_EQ(role->GetSkillKeep().GetLevel(eSkillCoin), 2);
  EXPECT_EQ(NoticeTypes(), (std::vector<int>{eNotifyRoleAchieved, eNotifySkillAchieved}));
  EXPECT_EQ((*role->GetAchieveCursors())[eAcheiveWinGames]->Key(), 1 * 256 + 3);
  // The grants were saved by the service layer.
  role->InitData();
  EXPECT_EQ(role->GetRoleOwnKeep().GetFlags(), "0101");
}

TEST_F(Profile, ASkillAchievementAtOrBelowTheCurrentLevelGrantsNothing) {
  // Skill kind 2 is still at level 1, so a reward of level 2 would raise it. The check itself
  // grants nothing.
  EXPECT_TRUE(role->AchieveEarnSkillCheck(2 << 8 | 2));
  role->_SetSkillLV(2 << 8 | 2);
  EXPECT_FALSE(role->AchieveEarnSkillCheck(2 << 8 | 1));
  EXPECT_FALSE(role->AchieveEarnSkillCheck(2 << 8 | 2));
  EXPECT_FALSE(role->AchieveEarnSkillCheck(0));
  EXPECT_FALSE(role->AchieveEarnSkillCheck(2 << 8 | 9));  // no such row
  // Reaching level 3 meets kind 7's step (skill 2 × 256 + 1): already passed, nothing granted.
  role->InitAchievement();
  TakeNotices();
  role->_AddExp(300);
  EXPECT_EQ(NoticeTypes(), std::vector<int>{eNotifyLevelUp});
  // The reward of level 1 must not pull the skill back down from 2.
  EXPECT_EQ(role->GetSkillKeep().GetLevel(eSkillScore), 2);
}

TEST_F(Profile, AchievementsAreOnlyEvaluatedOnceStarted) {
  // Ten wins meet the first step, but the flags stay unchanged until InitAchievement has run.
  role->_AddAllGameCount(10);
  role->_AddWinGameCount(10);
  EXPECT_EQ(role->GetRoleOwnKeep().GetFlags(), "01");
  role->InitAchievement();  // steps reached before are granted now
  EXPECT_EQ(role->GetRoleOwnKeep().GetFlags(), "0101");
  role->InitAchievement();  // and never twice
  EXPECT_EQ(NoticeTypes(), std::vector<int>{eNotifyRoleAchieved});
}

}  // namespace
