// The result panel: its animation queue, unlock pictures, video rewards, share, rating prompt,
// and the way back home or into the same stage again.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "Base/MySingleton.h"
#include "Battle/MatchBot.h"
#include "Engine/platform/Settings.h"
#include "Engine/platform/SocialPlugin.h"
#include "Engine/platform/UrlOpener.h"
#include "Engine/scene/Director.h"
#include "Engine/scene/Scene.h"
#include "Engine/ui/Button.h"
#include "Engine/ui/ImageView.h"
#include "Engine/ui/Timeline.h"
#include "Keep/ExtraKeep.h"
#include "Keep/MyRoleKeep.h"
#include "Keep/PlayerBaseInfo.h"
#include "PreMgr/MyGlobalDataMgr.h"
#include "PreMgr/MyNoticeMgr.h"
#include "PreMgr/MySceneMgr.h"
#include "PreMgr/MyScreenMgr.h"
#include "PreMgr/MyUIMgr.h"
#include "Scene/BattleScene.h"
#include "UI/UILevel.h"
#include "UI/UIResult.h"
#include "screens/match/MatchFixture.h"

namespace {

class ResultPanel : public MatchFixture {
 protected:
  ResultPanel() : MatchFixture(VX_TEST_FIXTURES "/battle/five") {}

  // A result panel on stage in a scene of its own, as the battle scene holds it.
  UIResult* Panel() {
    if (panel_ == nullptr) {
      vx::Scene* scene = vx::Scene::Create();
      vx::Director::Get().RunWithScene(scene);
      Step(1);
      panel_ = UIResult::create();
      scene->AddChild(panel_);
      MySingleton<MyUIMgr>::GetInstance()->RegisterUI(eUIResult, panel_);
    }
    return panel_;
  }
  // Holds the notices of a match as the battle does: these kinds become flags.
  static void HoldBack(std::initializer_list<int> kinds) {
    MyNoticeMgr* notices = MySingleton<MyNoticeMgr>::GetInstance();
    notices->ShowCommonNotice(false);
    for (int kind : kinds) {
      NoticeData notice;
      notice.type_ = kind;
      notice.showType_ = eNotifyShowOK;
      notices->PushNotice(notice);
    }
  }
  // The named animation the timeline plays now ("*" for the whole timeline).
  static std::string Playing(vx::ui::ActionTimeline* t) {
    if (t == nullptr || !t->IsPlaying()) return "";
    for (const auto& a : t->GetData()->animations)
      if (a.start == t->GetStartFrame() && a.end == t->GetEndFrame()) return a.name;
    return t->GetStartFrame() == 0 ? "*" : "?";
  }
  // The bot on the home screen, to play `matches` matches of stage 1 with coins enough for them.
  std::unique_ptr<MatchBot> StartBot(int matches) {
    SetCoins(10000);
    MatchBot::Options options;
    options.stage = 1;
    options.matches = matches;
    options.delay = 0.5f;
    auto bot = std::make_unique<MatchBot>(options);
    bot->SetDoneAction(nullptr);
    bot->Start();
    OpenHome();
    return bot;
  }
  bool NoticeQueued(int type) {
    bool found = false;
    while (MySingleton<MyNoticeMgr>::GetInstance()->HasCommonNotice())
      found |= MySingleton<MyNoticeMgr>::GetInstance()->GetNextCommonNotice().type_ == type;
    return found;
  }

  // Not owned here: the panel is a child of its scene, so the pointer must not be used once
  // another scene has replaced that one.
  UIResult* panel_ = nullptr;
};

TEST_F(ResultPanel, LevelUpAndNewStagePlayInTurnAfterTheWin) {
  HoldBack({eNotifyLevelUp, eNotifyStageUnlocked});
  UIResult* panel = Panel();
  TakeSounds();
  // The arguments are outcome, best streak, bonus percentage, coins and experience; the last three
  // are read back below as "20.0%", "1,500" and "57".
  panel->SetData(eWin, 2, 20.0f, 1500, 57);
  EXPECT_EQ(TextOf(panel, "Result_MoneyNB"), "1,500");
  EXPECT_EQ(TextOf(panel, "Result_Win_Message2_2"), "20.0%");
  EXPECT_EQ(TextOf(panel, "Result_ExpNB"), "57");
  // The win plays now; the level-up and the unlock wait their turn.
  EXPECT_EQ(Playing(panel->GetTimeline()), "GameWin");
  // Two entries for three animations: the win has already started and is no longer waiting. The
  // order matters, level-up before unlock.
  ASSERT_EQ(panel->GetQueue().size(), 2u);
  EXPECT_EQ(panel->GetQueue()[0].timeline, panel->GetLevelUpTimeline());
  EXPECT_EQ(panel->GetQueue()[0].sound, 17);
  EXPECT_EQ(panel->GetQueue()[1].name, "GameWinLock");
  // One held unlock notice fills the first of three picture slots; the other two have to stay
  // hidden.
  auto* slot1 = dynamic_cast<vx::ui::ImageView*>(Find(panel, "Result_Unlock1"));
  EXPECT_TRUE(slot1->IsVisible());
  EXPECT_EQ(slot1->GetPicture(), "Resources/UI/Result/Resulat-06.png");
  EXPECT_FALSE(Find(panel, "Result_Unlock2")->IsVisible());
  EXPECT_FALSE(Find(panel, "Result_Unlock3")->IsVisible());

  // Touches during the animations are ignored.
  Tap(panel->GetButton(UIResult::kHome));
  EXPECT_EQ(vx::Director::Get().GetRunningScene(), panel->GetParent());

  ASSERT_TRUE(StepUntil([&] { return Playing(panel->GetLevelUpTimeline()) == "*"; }, 5));
  const std::vector<std::string> sounds = TakeSounds();
  EXPECT_NE(std::find(sounds.begin(), sounds.end(), "LevelUp"), sounds.end());
  ASSERT_TRUE(StepUntil([&] { return Playing(panel->GetTimeline()) == "GameWinLock"; }, 5));
  ASSERT_TRUE(StepUntil([&] { return panel->IsButtonsActive(); }, 5));
  // HoldBack switched common mode off; it has to be on again by the time the buttons work, or
  // later notices would stay held back.
  EXPECT_TRUE(MySingleton<MyNoticeMgr>::GetInstance()->IsCommonMode());
}

TEST_F(ResultPanel, ALossQueuesItsUnlockOnlyWhenSomethingOpenedAndNeverAsksForARating) {
  MySingleton<MyGlobalDataMgr>::GetInstance()->published_ = true;
  UIResult* panel = Panel();
  panel->SetData(eLose, 0, 0, 0, 10);
  EXPECT_TRUE(panel->GetQueue().empty());
  EXPECT_TRUE(Find(panel, "Result_Lose")->IsVisible());
  EXPECT_FALSE(Find(panel, "Result_Win")->IsVisible());
  ASSERT_TRUE(StepUntil([&] { return panel->IsButtonsActive(); }, 5));
  // The prompt comes only now and then, so a single silent call would prove little; sixty silent
  // calls make a wrongly allowed prompt very unlikely to slip through.
  for (int i = 0; i < 60; ++i) panel->CheckShowRank();
  // This check also drains the queue, so the loop below starts empty and stops at a notice that
  // the win caused.
  EXPECT_FALSE(NoticeQueued(6));
  // A win asks now and then; yes opens the store page.
  panel->SetWinLoseType(eWin);
  for (int i = 0; i < 60 && !MySingleton<MyNoticeMgr>::GetInstance()->HasCommonNotice(); ++i)
    panel->CheckShowRank();
  NoticeData prompt = MySingleton<MyNoticeMgr>::GetInstance()->GetNextCommonNotice();
  ASSERT_EQ(prompt.type_, 6);
  std::string opened;
  // The handler stands in for the real opener and writes to a local by reference, so the previous
  // one has to be put back before this test returns.
  auto previous = vx::UrlOpener::SetHandler([&](const std::string& url) {
    opened = url;
    return true;
  });
  // Runs the yes action directly with the notice's own data, without showing a box.
  prompt.yesAction_(prompt.data_);
  vx::UrlOpener::SetHandler(previous);
  EXPECT_EQ(opened, vx::Settings::Get().GetString("storeUrl"));
  EXPECT_TRUE(MySingleton<MyRoleKeep>::GetInstance()->GetExtraKeep().IsRanked());
}

TEST_F(ResultPanel, OneCoinVideoPerPanel) {
  MySingleton<MyGlobalDataMgr>::GetInstance()->selectedStage_ = 1;  // cost 200: 200 / 10, raised to 50
  // Which video is offered is random, so the loop after this line rolls again until the coin
  // button is the visible one.
  UIResult* panel = Panel();
  while (!panel->GetButton(UIResult::kGetCoins)->IsVisible()) panel->RandomAdButton();
  panel->SetData(eWin, 0, 0, 240, 50);
  ASSERT_TRUE(StepUntil([&] { return panel->IsButtonsActive(); }, 5));
  // Read after SetData, so the 240 coins shown for the win cannot enter the difference; only the
  // video's 50 may.
  const int64_t before = MySingleton<MyRoleKeep>::GetInstance()->GetMoney();
  Tap(panel->GetButton(UIResult::kGetCoins));
  // Just over the one second that passes between the press and the reward.
  StepSeconds(1.1f);
  EXPECT_EQ(MySingleton<MyRoleKeep>::GetInstance()->GetMoney() - before, 50);
  EXPECT_FALSE(panel->GetButton(UIResult::kGetCoins)->IsEnabled());
  EXPECT_FALSE(panel->GetButton(UIResult::kGetCoins)->IsBright());
  // A second press, even through the handler itself, does nothing.
  panel->UITouchEvent(panel->GetButton(UIResult::kGetCoins), vx::ui::TouchEventType::kEnded);
  StepSeconds(1.1f);
  EXPECT_EQ(MySingleton<MyRoleKeep>::GetInstance()->GetMoney() - before, 50);
}

// Leaving the result screen within the second after a video's press: the reward still arrives,
// once, with its notice on the next screen; the panel that is gone by then is never called into
// (the sanitizer build would see it).
struct LeaveCase {
  // Also becomes the test's name suffix, so it must be unique and hold only letters and digits.
  const char* name;
  int video;  // UIResult::kGetCoins or kGetDiamond
  int exit;   // UIResult::kHome or kAgain
  // Coins and diamonds are the expected gains over the balance before the press, not totals.
  int64_t coins;
  int32_t diamonds;
  const char* notice;
};

// GoogleTest finds this overload by argument lookup and prints the case's name instead of the raw
// bytes of the struct.
void PrintTo(const LeaveCase& c, std::ostream* out) {
  *out << c.name;
}

class ResultPanelLeft : public ResultPanel, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(ResultPanelLeft, TheVideoRewardArrivesOnceAfterTheScreenIsGone) {
  const LeaveCase& c = GetParam();
  MySingleton<MyGlobalDataMgr>::GetInstance()->selectedStage_ = 1;  // cost 200: raised to 50
  UIResult* panel = Panel();
  // One flag serves both cases: the loop rolls until the diamond button's visibility equals it, so
  // false means waiting for the diamond offer to go away.
  const bool diamond = c.video == UIResult::kGetDiamond;
  while (panel->GetButton(UIResult::kGetDiamond)->IsVisible() != diamond) panel->RandomAdButton();
  panel->SetData(eWin, 0, 0, 240, 50);
  ASSERT_TRUE(StepUntil([&] { return panel->IsButtonsActive(); }, 5));
  // The profile is a singleton and outlives the scene change. The panel does not, and is not
  // touched after the exit tap.
  MyRoleKeep* profile = MySingleton<MyRoleKeep>::GetInstance();
  const int64_t coins = profile->GetMoney();
  const int32_t diamonds = profile->GetDiamond();

  Tap(panel->GetButton(c.video));
  // Half a second here and at most 0.4 s for the scene change make 0.9 s, so the screen is gone
  // before the reward is due at one second.
  StepSeconds(0.5f);
  vx::Scene* resultScene = vx::Director::Get().GetRunningScene();
  Tap(panel->GetButton(c.exit));
  ASSERT_TRUE(StepUntil([&] { return vx::Director::Get().GetRunningScene() != resultScene; }, 0.4f));
  EXPECT_EQ(profile->GetMoney(), coins);  // not yet: the second has not passed

  // With the 0.5 s before the exit, at least 1.1 s have now passed since the press.
  StepSeconds(0.6f);
  EXPECT_EQ(profile->GetMoney() - coins, c.coins);
  EXPECT_EQ(profile->GetDiamond() - diamonds, c.diamonds);
  auto* box = MySingleton<MyUIMgr>::GetInstance()->GetUI(eUINotify);
  ASSERT_NE(box, nullptr);
  ASSERT_TRUE(StepUntil([&] { return box->IsVisible(); }, 2));
  EXPECT_EQ(TextOf(box, "MessageContent_2"), c.notice);
  Tap(Find(box, "MessageY_Y"));
  // Leaves time for a second reward or notice to turn up; the checks below would catch either.
  StepSeconds(3);
  EXPECT_FALSE(box->IsVisible());
  EXPECT_EQ(profile->GetMoney() - coins, c.coins);
  EXPECT_EQ(profile->GetDiamond() - diamonds, c.diamonds);
}

INSTANTIATE_TEST_SUITE_P(HomeOrAgain, ResultPanelLeft,
                         ::testing::Values(LeaveCase{"CoinsThenHome", UIResult::kGetCoins, UIResult::kHome,
                                                     50, 0, "You received 50 coins."},
                                           LeaveCase{"DiamondThenAgain", UIResult::kGetDiamond,
                                                     UIResult::kAgain, 0, 1, "You received a diamond."}),
                         [](const ::testing::TestParamInfo<LeaveCase>& param) {
                           return std::string(param.param.name);
                         });

TEST_F(ResultPanel, ShareTextWithNoGamesPlayed) {
  // Precondition for the text: with no games the win rate would be 0 / 0, and it has to read
  // 0.00%.
  ASSERT_EQ(MySingleton<MyRoleKeep>::GetInstance()->GetBaseInfo().allGames_, 0);
  const vx::SocialShareContent share = UIResult::BuildShare();
  EXPECT_EQ(share.text, "0場 0勝 勝率 0.00% Vantorix，等你來挑戰");
  EXPECT_EQ(share.title, "Vantorix");
  EXPECT_NE(share.imageUrl.find("F-Commercial-"), std::string::npos);
}

TEST_F(ResultPanel, TheBotPlaysAgainThenGoesHome) {
  const std::unique_ptr<MatchBot> bot = StartBot(2);
  ASSERT_TRUE(StepUntil([&] { return bot->IsFinished(); }, 300));
  EXPECT_EQ(bot->GetMatchesPlayed(), 2);
  EXPECT_EQ(MySingleton<MyRoleKeep>::GetInstance()->GetBaseInfo().allGames_, 2);
  // Home after a match: the stage list is open at once.
  EXPECT_EQ(MySingleton<MySceneMgr>::GetInstance()->GetCurrentScene(), eSceneWait);
  ASSERT_NE(Level(), nullptr);
  EXPECT_TRUE(Level()->IsVisible());
  EXPECT_FALSE(MySingleton<MyGlobalDataMgr>::GetInstance()->playAgain_);
  EXPECT_EQ(MySingleton<MyGlobalDataMgr>::GetInstance()->selectedStage_, 1);
}

// A notice that opens on the home screen while the play-again request takes the bot straight into
// the next match (an achievement's "Skill up!") keeps the bot from its home step; it still
// presses the next result's button.
TEST_F(ResultPanel, TheBotPressesTheNextResultAfterANoticeAtHome) {
  const std::unique_ptr<MatchBot> bot = StartBot(3);
  int homes = 0;
  bool atHome = true;
  ASSERT_TRUE(StepUntil(
      [&] {
        const bool home = MySingleton<MySceneMgr>::GetInstance()->GetCurrentScene() == eSceneWait;
        if (home && !atHome && ++homes == 1) {
          NoticeData notice;
          notice.type_ = 2;
          notice.showType_ = eNotifyShowOK;
          MySingleton<MyNoticeMgr>::GetInstance()->PushNotice(notice);
        }
        atHome = home;
        return bot->IsFinished();
      },
      400))
      << "after " << bot->GetMatchesPlayed() << " matches";
  EXPECT_EQ(bot->GetMatchesPlayed(), 3);
  EXPECT_EQ(MySingleton<MyRoleKeep>::GetInstance()->GetBaseInfo().allGames_, 3);
}

}  // namespace
