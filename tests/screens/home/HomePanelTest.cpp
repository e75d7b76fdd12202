// The home panel: buildings and the farm, the free-coins video, the mission board, the sound
// switches and the maintenance notice, as a player sees them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "Base/WheelScroll.h"

#include "Engine/event/KeyEvent.h"
#include "Engine/platform/Settings.h"
#include "Engine/platform/UrlOpener.h"
#include "Engine/testing/HeadlessDriver.h"
#include "Engine/ui/LoadingBar.h"
#include "Engine/ui/PageView.h"
#include "Keep/ExtraKeep.h"
#include "Keep/MyRoleKeep.h"
#include "Keep/MySetKeep.h"
#include "PreMgr/MyGlobalDataMgr.h"
#include "PreMgr/MyUIMgr.h"
#include "UI/UIWait.h"
#include "screens/home/HomeFixture.h"
#include "support/game/ServiceTestSupport.h"

namespace {

using hometest::HomeFixture;

// Opens the real home panel over a host scene and checks what it shows, plays, opens and reports.
// Two kinds of time are at work: assigning now moves the clock that farm and maintenance read,
// while StepSeconds runs frames for animations and delayed actions, so a farm test needs both. The
// derived fixtures differ only in their folder of tables. What happens once per run is kept in the
// global data singleton, so it survives closing one panel and opening the next.
class HomePanel : public HomeFixture {
 protected:
  // The host must run before Open can attach a panel. Fixtures with their own tables leave the
  // missions flag false, so their first visit may open the board.
  explicit HomePanel(const std::string& tables = "") : HomeFixture(tables) {
    RunHost();
    // The shipped missions run all year: their board would open over the village by itself.
    if (tables.empty()) MySingleton<MyGlobalDataMgr>::GetInstance()->missionsShown_ = true;
  }
  // Builds the panel and waits until its opening animation and page turn are over.
  UIWait* Open() {
    UIWait* wait = AddWait();
    StepSeconds(0.6f);
    return wait;
  }
  // Only the node's own flag counts, not that of its parents. A missing node also gives false, so
  // a negative check passes for a name that does not exist.
  static bool Visible(vx::Node* root, const char* name) {
    vx::Node* node = Find(root, name);
    return node != nullptr && node->IsVisible();
  }
  MyRoleKeep* role = MySingleton<MyRoleKeep>::GetInstance();
};

TEST_F(HomePanel, OpensOnTheSecondPageWithEveryBuilding) {
  UIWait* wait = Open();
  // Pages count from 0, so 1 is the second page.
  EXPECT_EQ(wait->GetPageView()->GetCurrentPageIndex(), 1u);
  for (int tag = 0; tag < UIWait::kHouses; ++tag) EXPECT_EQ(wait->GetHouseAnimation(tag), "Stand") << tag;
  EXPECT_EQ(wait->GetHouseAnimation(UIWait::kFarmTag), "Stand");
}

TEST_F(HomePanel, FarmLooksFullUntilCollected) {
  UIWait* wait = Open();
  // The capacity is taken from the profile, so the test holds for whatever storage the tables
  // give.
  const std::string storage = std::to_string(role->GetFarmStorage());
  now += 10 * 24 * 3600;  // long away: the barn is full
  // Changing the clock alone shows nothing; the panel needs running frames to notice the new time.
  StepSeconds(1.1f);
  EXPECT_TRUE(wait->IsFarmFull());
  EXPECT_EQ(wait->GetHouseAnimation(UIWait::kFarmTag), "FullStand");
  EXPECT_EQ(TextOf(wait, "Money"), storage);
  EXPECT_EQ(TextOf(wait, "MoneyMax"), storage);
  // A full barn has no remaining time to count down.
  EXPECT_EQ(TextOf(wait, "MoneyTime"), "--:--");

  const int64_t coins = role->GetMoney();
  vx::Node* farm = Find(wait, "Wait_House_Button_3");
  Tap(farm);  // offline: the collection fails and the barn stays full
  StepSeconds(1.1f);
  EXPECT_EQ(role->GetMoney(), coins);
  EXPECT_EQ(wait->GetHouseAnimation(UIWait::kFarmTag), "FullStand");
  // Empties what the failed attempt left behind; otherwise the sound checks below could not tell
  // the two taps apart.
  NoticeTexts();
  TakeSounds();

  vx::Settings::Get().Set("network", "true");  // online but not linked: the device clock decides
  Tap(farm);
  StepSeconds(1.1f);
  // The whole storage is paid out at once, and the barn starts again from 0.
  EXPECT_EQ(role->GetMoney(), coins + role->GetFarmStorage());
  EXPECT_FALSE(wait->IsFarmFull());
  EXPECT_EQ(wait->GetHouseAnimation(UIWait::kFarmTag), "Stand");
  EXPECT_EQ(TextOf(wait, "Money"), "0");
  const std::vector<std::string> sounds = TakeSounds();
  // The coin sound is searched for, not compared with the whole list, because the same tap may
  // play others.
  EXPECT_NE(std::find(sounds.begin(), sounds.end(), "FarmCoins"), sounds.end());

  Tap(farm);  // nothing to collect: no request, no sound of coins
  EXPECT_EQ(TakeSounds(), std::vector<std::string>{"Click"});
}

TEST_F(HomePanel, PressingABuildingPushesItAndReleasingOpensItsPanel) {
  UIWait* wait = Open();
  // Button names count from 1 and tags from 0, so button 2 is tag 1.
  vx::Node* arena = Find(wait, "Wait_House_Button_2");
  const vx::Vec2 centre = vx::HeadlessDriver::CentreOf(*arena);
  // Press and release are sent separately, with a frame after each, because the pushed state
  // exists only between them.
  driver_.TouchBegin(1, centre);
  Step();
  EXPECT_EQ(wait->GetHouseAnimation(1), "Push");
  driver_.TouchEnd(1, centre);
  Step();
  EXPECT_EQ(wait->GetHouseAnimation(1), "Stand");
  EXPECT_EQ(host->calls, std::vector<std::string>{"level"});
  EXPECT_EQ(TakeSounds(), std::vector<std::string>{"Click"});

  // Every other building asks for its own panel.
  host->calls.clear();
  // Calling the handler directly bypasses the buttons, so no "Click" is heard; the only sound from
  // these four calls is "SkillHouse". Tags 0, 3, 4 and 5 ask for ranking, info, friend and skill
  // in that order.
  for (int tag : {0, 3, 4, 5}) wait->OnBuildingClick(tag);
  EXPECT_EQ(host->calls, (std::vector<std::string>{"ranking", "info", "friend", "skill"}));
  EXPECT_EQ(TakeSounds(), std::vector<std::string>{"SkillHouse"});
}

TEST_F(HomePanel, FreeCoinsOnlyBelowFiftyAndOncePerVisit) {
  // 50 is the smallest balance that gets no offer.
  SetCoins(50);
  UIWait* rich = Open();
  EXPECT_FALSE(Visible(rich, "Wait_GetCoinButton"));
  rich->RemoveFromParent();

  SetCoins(10);
  UIWait* wait = Open();
  vx::Node* button = Find(wait, "Wait_GetCoinButton");
  ASSERT_TRUE(button->IsVisible());
  Tap(button);
  EXPECT_FALSE(button->IsVisible());
  EXPECT_EQ(role->GetMoney(), 10);  // the coins come after the video
  // The gift arrives about a second after the tap, so 1.1 seconds is just past it: 10 + 50 = 60.
  StepSeconds(1.1f);
  EXPECT_EQ(role->GetMoney(), 60);
  const std::vector<std::string> notices = NoticeTexts();
  EXPECT_NE(std::find(notices.begin(), notices.end(), "14:Reward:You received 50 coins."), notices.end());
  Tap(button);  // hidden: no second gift
  StepSeconds(1.1f);
  EXPECT_EQ(role->GetMoney(), 60);
}

// Leaving the home screen within the second after the video: the coins still come, once.
TEST_F(HomePanel, FreeCoinsArriveAfterThePanelIsGone) {
  SetCoins(10);
  UIWait* wait = Open();
  Tap(Find(wait, "Wait_GetCoinButton"));
  // Half a second before removal and 0.6 after it add up to 1.1, so the delay ends while no panel
  // exists. The payment must therefore not hang on the panel's own timers.
  StepSeconds(0.5f);
  wait->RemoveFromParent();  // as the home scene leaving takes its panels' timers with it
  EXPECT_EQ(role->GetMoney(), 10);
  StepSeconds(0.6f);
  EXPECT_EQ(role->GetMoney(), 60);
  // Further time would reveal a second payment.
  StepSeconds(2);
  EXPECT_EQ(role->GetMoney(), 60);
}

TEST_F(HomePanel, SoundSwitchTogglesAndSavesEachTime) {
  UIWait* wait = Open();
  MySetKeep* set = MySingleton<MySetKeep>::GetInstance();
  vx::Node* sound = Find(wait, "GameSoundButton");
  // The first tap switches effects off, the second on again.
  for (float expected : {0.0f, 1.0f}) {
    Tap(sound);
    EXPECT_EQ(set->GetEffectVolume(), expected);
    // Reloading replaces the values in memory, so a toggle that was not saved would show its old
    // volume in the next check.
    set->InitData();  // read back from the file
    EXPECT_EQ(set->GetEffectVolume(), expected);
  }
  Tap(Find(wait, "GameMusicButton"));
  EXPECT_EQ(set->GetMusicVolume(), 0.0f);
  // Music has its own switch: effects keep the 1 left by the loop.
  EXPECT_EQ(set->GetEffectVolume(), 1.0f);
}

TEST_F(HomePanel, LinksOpenTheirPagesAndTheFanPageWaitsForPublishing) {
  UIWait* wait = Open();
  EXPECT_FALSE(Visible(wait, "Wait_GamerButton"));
  EXPECT_FALSE(Visible(wait, "Wait_FBButton"));
  Tap(Find(wait, "Wait_MG"));
  EXPECT_EQ(opened, std::vector<std::string>{"https://games.test/"});
  wait->RemoveFromParent();

  // The flag is set before a new panel is built, and the button is looked for on that new panel.
  MySingleton<MyGlobalDataMgr>::GetInstance()->published_ = true;
  UIWait* published = Open();
  ASSERT_TRUE(Visible(published, "Wait_FBButton"));
  Tap(Find(published, "Wait_FBButton"));
  // The list still holds the link from the first half, so only the newest entry is compared.
  EXPECT_EQ(opened.back(), "https://fans.test/");
}

TEST_F(HomePanel, PageDotsShowWhichPageOfTheVillageIsUp) {
  UIWait* wait = Open();
  auto lit = [&] {
    std::string dots;
    for (const char* name : {"Wait_PageDot_1", "Wait_PageDot_2", "Wait_PageDot_3"})
      dots += Find(wait, name)->GetOpacity() == 255 ? '*' : '.';
    return dots;
  };
  EXPECT_EQ(lit(), ".*.");  // the village opens on its middle page
  for (auto [page, dots] : {std::pair{0u, "*.."}, {2u, "..*"}}) {
    wait->GetPageView()->SetCurrentPageIndex(page);
    Step(1);
    EXPECT_EQ(lit(), dots) << page;
  }
  // The mouse wheel turns the pages too: a notch away from the player goes back one.
  ASSERT_TRUE(WheelScroll::Scroll({vx::HeadlessDriver::CentreOf(*wait->GetPageView()), 1}));
  StepSeconds(1);
  EXPECT_EQ(lit(), ".*.");
}

// On a machine with no browser the link is only logged: the player is told why nothing opened.
TEST_F(HomePanel, ALinkNoBrowserCouldOpenSaysSo) {
  UIWait* wait = Open();
  Tap(Find(wait, "Wait_MG"));
  EXPECT_THAT(NoticeTexts(), ::testing::IsEmpty());
  vx::UrlOpener::SetHandler([](const std::string&) { return false; });
  Tap(Find(wait, "Wait_MG"));
  EXPECT_EQ(NoticeTexts(), std::vector<std::string>{
                               "23:No web browser:The link could not be opened: no web browser was found."});
}

TEST_F(HomePanel, UnknownCommandsAreErrors) {
  Open();
  LogCapture log;
  bool show = true;
  // Showing by command is accepted by the info panel but not by the home panel, which must return
  // false.
  EXPECT_FALSE(MySingleton<MyUIMgr>::GetInstance()->RunUI(eUIWait, eUIRunShow, &show));
  EXPECT_TRUE(log.Contains("[Error] Error Common! UIIndex = 3, Common = 0"));
}

class HomeMissions : public HomePanel {
 protected:
  // A non-empty folder name keeps the board unseen, which the first-visit check below depends on.
  HomeMissions() : HomePanel("missions") {}
};

TEST_F(HomeMissions, EveryAwardStepOfTheRunningMissionsIsARow) {
  UIWait* wait = Open();
  ASSERT_TRUE(wait->IsEventBuilt());
  EXPECT_TRUE(Visible(wait, "EventButton"));
  EXPECT_TRUE(wait->GetEventPanel()->IsVisible());  // first home visit of the run
  // "A_WIN" (one step) comes before "B_PLAY" (three); the mission of July is not running.
  ASSERT_EQ(wait->GetItemCount(), 4u);
  struct Row {
    const char* condition;
    const char* max;
    int reward;
    // Null marks a reward whose number is not checked.
    const char* amount;
  } rows[] = {{"Win 2 matches", "/2", 1, "100"},
              {"Play 3 matches", "/3", 1, "200"},
              {"Play 10 matches", "/10", 2, "5"},
              {"Play 25 matches", "/25", 3, nullptr}};
  // The item count was asserted before, so all four positions exist. For each row exactly one of
  // the three reward pictures may be visible.
  for (size_t i = 0; i < 4; ++i) {
    vx::Node* item = wait->GetItem(i);
    const Row& row = rows[i];
    EXPECT_EQ(TextOf(item, "WaitEvent_Condition"), row.condition) << i;
    EXPECT_EQ(TextOf(item, "WaitEvent_ConditionMax"), row.max) << i;
    EXPECT_EQ(TextOf(item, "WaitEvent_ConditionNew"), "0") << i;
    EXPECT_FALSE(Visible(item, "WaitEvent_ConditionReached")) << i;
    for (int kind = 1; kind <= 3; ++kind)
      EXPECT_EQ(Visible(item, ("WaitEvent_Reward_" + std::to_string(kind)).c_str()), kind == row.reward) << i;
    if (row.amount != nullptr) {
      EXPECT_EQ(TextOf(item, "WaitEvent_Reward_" + std::to_string(row.reward) + "_NB"), row.amount) << i;
    }
  }

  Tap(Find(wait, "WaitEvent_Close"));
  EXPECT_FALSE(wait->GetEventPanel()->IsVisible());
  // The memory of having shown the board is not in the panel: a newly built one stays quiet until
  // its button is tapped.
  wait->RemoveFromParent();
  UIWait* again = Open();  // later visits keep the board closed until asked
  EXPECT_FALSE(again->GetEventPanel()->IsVisible());
  Tap(Find(again, "EventButton"));
  EXPECT_TRUE(again->GetEventPanel()->IsVisible());
}

TEST_F(HomeMissions, ReachedStepsShowTheirTarget) {
  // Progress is set before opening because the rows are read as the panel builds them, with no
  // refresh in between.
  role->GetExtraKeep()._SetMissionProgress("B_PLAY", 12);
  UIWait* wait = Open();
  struct {
    size_t item;
    const char* shown;
    bool reached;
    // One count of 12 serves all three steps of the mission. Steps 3 and 10 are passed, so they
    // show their target and a full bar; step 25 shows the real count and 12 / 25 = 48 percent.
    float percent;
  } cases[] = {{1, "3", true, 100}, {2, "10", true, 100}, {3, "12", false, 48}};
  for (const auto& c : cases) {
    vx::Node* item = wait->GetItem(c.item);
    EXPECT_EQ(TextOf(item, "WaitEvent_ConditionNew"), c.shown) << c.item;
    EXPECT_EQ(Visible(item, "WaitEvent_ConditionReached"), c.reached) << c.item;
    EXPECT_EQ(dynamic_cast<vx::ui::LoadingBar*>(Find(item, "WaitEvent_Bar"))->GetPercent(), c.percent)
        << c.item;
  }
}

class HomeNoMissions : public HomePanel {
 protected:
  HomeNoMissions() : HomePanel("none") {}
};

TEST_F(HomeNoMissions, NoRunningMissionHidesTheButtonAndTheBoard) {
  UIWait* wait = Open();
  EXPECT_FALSE(Visible(wait, "EventButton"));
  EXPECT_FALSE(wait->IsEventBuilt());
  EXPECT_EQ(Find(wait, "WaitEvent_UI"), nullptr);
  bool show = true;
  // With no board to show, the command still counts as known and returns true.
  EXPECT_TRUE(MySingleton<MyUIMgr>::GetInstance()->RunUI(eUIWait, eUIRunShowEvent, &show));
  // The first showing is not used up when there was nothing to show.
  EXPECT_FALSE(MySingleton<MyGlobalDataMgr>::GetInstance()->missionsShown_);
}

class HomeMaintain : public HomePanel {
 protected:
  HomeMaintain() : HomePanel("maintain") {}
};

TEST_F(HomeMaintain, NoticeOnlyInsideItsWindow) {
  UIWait* wait = Open();
  struct {
    int hour;
    bool shown;
  } cases[] = {{9, false}, {10, true}, {12, true}, {13, false}};
  // The notice appears from 10:00 on and still at 12:00, but no longer at 13:00. The check is
  // called directly after each clock change, and reading the notices empties the queue, so no case
  // counts the one before it.
  for (const auto& c : cases) {
    now = servicetest::LocalTime(2026, 6, 15, c.hour);
    wait->InitMaintainUI();
    const std::vector<std::string> notices = NoticeTexts();
    EXPECT_EQ(notices.size(), c.shown ? 1u : 0u) << c.hour;
    if (c.shown && !notices.empty()) {
      // The first 15 characters are the type and title with their colons; the message text after
      // them is left open.
      EXPECT_EQ(notices[0].substr(0, 15), "22:Maintenance:") << c.hour;
    }
  }
}

}  // namespace
