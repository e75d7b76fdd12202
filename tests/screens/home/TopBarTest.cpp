// The top bar: the player's numbers, the sign-in choices of a new player and of a returning
// one, the agreement box, the press lock, and the tutorial that follows a new player's log-in.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Base/MyEvent.h"
#include "Engine/event/EventDispatcher.h"
#include "Engine/platform/Settings.h"
#include "Engine/scene/Director.h"
#include "Engine/ui/Button.h"
#include "Keep/MyRoleKeep.h"
#include "PreMgr/MyGlobalDataMgr.h"
#include "PreMgr/MyUIMgr.h"
#include "Service/APIType.h"
#include "Service/MyServiceMgr.h"
#include "UI/UILevel.h"
#include "UI/UINewbie.h"
#include "UI/UITop.h"
#include "UI/UIWait.h"
#include "screens/home/HomeFixture.h"

namespace {

using hometest::HomeFixture;

class TopBar : public HomeFixture {
 protected:
  // The observer is in place before any bar exists, because a bar may send a log-in request as
  // soon as it is added.
  TopBar() {
    RunHost();
    service->SetRequestObserver([this](int sid, const std::string&) { sent.push_back(sid); });
  }
  // The service is a singleton that outlives the fixture, and the observer captures this.
  ~TopBar() override { service->SetRequestObserver(nullptr); }

  // A name that is not found counts as hidden.
  static bool Visible(vx::Node* root, const char* name) {
    vx::Node* node = Find(root, name);
    return node != nullptr && node->IsVisible();
  }
  static vx::ui::Button* ButtonOf(vx::Node* root, const char* name) {
    return dynamic_cast<vx::ui::Button*>(Find(root, name));
  }
  // With an account stored, the bar treats the player as a returning one: newPlayer_ becomes false
  // and the sign-in choices differ.
  void GiveAccount() {
    role->SetAccountID("acc-1");
    role->SetFacebookID("fb-obj");
    role->Refresh();
  }

  MyRoleKeep* role = MySingleton<MyRoleKeep>::GetInstance();
  MyServiceMgr* service = MySingleton<MyServiceMgr>::GetInstance();
  std::vector<int> sent;
};

TEST_F(TopBar, ShowsTheNumbersWithThousandsSeparators) {
  UITop* top = AddTop();
  EXPECT_EQ(TextOf(top, "PlayersInfo_Lv"), std::to_string(role->GetLevel()));
  EXPECT_EQ(TextOf(top, "PlayersInfo_G"), "100");
  // The values sit at the edges of the grouping: 999 needs no separator, 1000 is the first that
  // does, and nine digits need two.
  struct {
    int64_t coins;
    const char* shown;
  } cases[] = {{999, "999"}, {1000, "1,000"}, {123456789, "123,456,789"}};
  for (const auto& c : cases) {
    // The event takes the address of its value, and the type goes with the event: int64_t for
    // coins, int32_t for diamonds, a struct for experience.
    int64_t coins = c.coins;
    vx::Director::Get().GetEventDispatcher().DispatchCustomEvent(MyEvent::kMoneyChange, &coins);
    EXPECT_EQ(TextOf(top, "PlayersInfo_G"), c.shown);
  }
  int32_t diamonds = 42;
  vx::Director::Get().GetEventDispatcher().DispatchCustomEvent(MyEvent::kDiamondChange, &diamonds);
  // The second number is the level, and the bar shows it as 7.
  ExpChangeData exp{500, 7};
  vx::Director::Get().GetEventDispatcher().DispatchCustomEvent(MyEvent::kExpChange, &exp);
  EXPECT_EQ(TextOf(top, "PlayersInfo_M"), "42");
  EXPECT_EQ(TextOf(top, "PlayersInfo_Lv"), "7");
}

TEST_F(TopBar, ANewPlayerMustAgreeBeforeTheFacebookSignIn) {
  UITop* top = AddTop();
  Step();
  EXPECT_TRUE(MySingleton<MyGlobalDataMgr>::GetInstance()->newPlayer_);
  EXPECT_TRUE(Visible(top, "PlayersInfo_FB"));
  EXPECT_FALSE(Visible(top, "PlayersInfo_Play"));
  vx::ui::Button* signIn = ButtonOf(top, "PlayersInfo_FB_SignIn");
  vx::Node* box = Find(top, "CheckBox_1");
  for (bool agreed : {false, true, false}) {
    // Presses the box just when the wanted state differs from the present one. From an unticked
    // start that means no press, then one to agree, then one to withdraw, and the button has to
    // follow each time.
    if (agreed != top->IsAgreed()) Tap(box);
    EXPECT_EQ(top->IsAgreed(), agreed);
    EXPECT_EQ(signIn->IsEnabled(), agreed);
    EXPECT_EQ(signIn->IsBright(), agreed);
  }
  Tap(signIn);  // disabled: nothing happens
  EXPECT_FALSE(top->IsSignInPending());
}

// The agreement's words open the terms page; the box beside them only agrees. Without a
// termsUrl the page is the one the game server serves at the root of its address.
TEST_F(TopBar, TheAgreementsWordsOpenTheTermsPage) {
  // Settings are shared by the whole run, so the destructor clears both addresses however the test
  // ends.
  struct Restore {
    ~Restore() {
      vx::Settings::Get().Set("termsUrl", "");
      vx::Settings::Get().Set("serverUrl", "");
    }
  } restore;
  UITop* top = AddTop();
  Step();
  Tap(Find(top, "CheckBox_1"));
  EXPECT_THAT(opened, ::testing::IsEmpty());
  struct {
    const char* termsUrl;
    const char* serverUrl;
    const char* page;
  } cases[] = {
      {"https://terms.test/vantorix.html", "http://127.0.0.1:8123/", "https://terms.test/vantorix.html"},
      {"", "http://127.0.0.1:8123/", "http://127.0.0.1:8123/terms"},
      {"", "https://games.test:8443/api/v1", "https://games.test:8443/terms"},
      {"", "http://127.0.0.1:8123", "http://127.0.0.1:8123/terms"},
  };
  for (const auto& c : cases) {
    vx::Settings::Get().Set("termsUrl", c.termsUrl);
    vx::Settings::Get().Set("serverUrl", c.serverUrl);
    // Emptied for each case, so the comparison also proves that one press opens one page.
    opened.clear();
    Tap(Find(top, "PlayersInfo_Agree"));
    EXPECT_EQ(opened, std::vector<std::string>{c.page}) << c.serverUrl;
  }
  EXPECT_TRUE(top->IsAgreed());  // the words leave the agreement as the box set it
  EXPECT_THAT(NoticeTexts(), ::testing::IsEmpty());

  // Nowhere to find the page, or no browser to show it: the player is told.
  vx::Settings::Get().Set("termsUrl", "");
  vx::Settings::Get().Set("serverUrl", "");
  opened.clear();
  Tap(Find(top, "PlayersInfo_Agree"));
  EXPECT_THAT(opened, ::testing::IsEmpty());
  EXPECT_EQ(NoticeTexts(), std::vector<std::string>{
                               "23:No web browser:The link could not be opened: no web browser was found."});
}

// A building's panel lies under the bar: while one is open the sign-in card steps aside, and
// which card the sign-in state shows is left as it was.
TEST_F(TopBar, TheSignInCardStepsAsideWhileABuildingsPanelIsOpen) {
  UITop* top = AddTop();
  UILevel* stages = UILevel::create();
  host->AddChild(stages);
  // There is no home scene here to register the stage list, so the test enters it under the index
  // the bar is to find it by.
  MySingleton<MyUIMgr>::GetInstance()->RegisterUI(eUILevel, stages);
  // Opens, closes and opens again, so the card must come back as well as step aside, each time
  // within a frame.
  for (bool open : {true, false, true}) {
    stages->SetVisible(open);
    Step();
    EXPECT_EQ(Find(top, "PlayersInfo_Cards")->IsVisible(), !open) << open;
    EXPECT_TRUE(Visible(top, "PlayersInfo_FB"));
  }
}

TEST_F(TopBar, TwoFastGuestPressesMakeOneAccountRequest) {
  vx::Settings::Get().Set("network", "true");
  UITop* top = AddTop();
  Step();
  vx::ui::Button* guest = ButtonOf(top, "PlayersInfo_FB_Play");
  Tap(guest);
  // No frame passes between the two presses, so the lock has to be set inside the first press
  // itself. The second leaves neither a request nor a click sound.
  Tap(guest);
  EXPECT_EQ(sent, std::vector<int>{eSIDCreateAccount});
  EXPECT_TRUE(top->IsSignInPending());
  EXPECT_FALSE(guest->IsEnabled());
  EXPECT_FALSE(guest->IsBright());
  EXPECT_EQ(TakeSounds(), std::vector<std::string>{"Click"});

  // Usable again once the attempt has had four seconds; a later press locks anew.
  for (int round = 0; round < 2; ++round) {
    // One second and then two make three, still short of four, so the button stays locked. The
    // next two make five, and the frame after that unlocks it.
    now += 1;
    Step();
    now += 2;
    Step();
    EXPECT_FALSE(guest->IsEnabled()) << round;
    now += 2;
    Step();
    EXPECT_TRUE(guest->IsEnabled()) << round;
    EXPECT_FALSE(top->IsSignInPending()) << round;
    now += 30;
    // Sends a new request and locks the button again, which is the state the next round starts
    // from.
    Tap(guest);
    Step();
    EXPECT_FALSE(guest->IsEnabled()) << round;
  }
  // One request from the double press at the start and one from the press that closes each of the
  // two rounds.
  EXPECT_EQ(sent.size(), 3u);
}

TEST_F(TopBar, OnlyTheFirstBarOfARunSignsInByItself) {
  // The automatic sign-in needs a player who is not logged in yet, so this is checked before
  // anything is set up.
  ASSERT_FALSE(service->IsLoggedIn());
  vx::Settings::Get().Set("network", "true");
  GiveAccount();
  UITop* first = AddTop();
  EXPECT_EQ(sent, std::vector<int>{eSIDLogin});
  // While the automatic log-in is under way, neither card is shown.
  EXPECT_FALSE(Visible(first, "PlayersInfo_Play"));
  EXPECT_FALSE(Visible(first, "PlayersInfo_FB"));
  EXPECT_FALSE(MySingleton<MyGlobalDataMgr>::GetInstance()->newPlayer_);
  first->RemoveFromParent();

  sent.clear();
  // That the run has had its automatic sign-in is remembered beyond the first bar, so this one
  // waits for a press and offers the returning player's card.
  UITop* later = AddTop();  // back from a match, still not logged in
  EXPECT_TRUE(sent.empty());
  EXPECT_TRUE(Visible(later, "PlayersInfo_Play"));
  EXPECT_FALSE(Visible(later, "PlayersInfo_FB"));
  Step();
  Tap(Find(later, "PlayersInfo_SignIn"));
  EXPECT_EQ(sent, std::vector<int>{eSIDLogin});
}

TEST_F(TopBar, LoginFinishHidesTheChoicesAndOpensTheTutorialForANewPlayer) {
  UITop* top = AddTop();
  MyUIMgr* ui = MySingleton<MyUIMgr>::GetInstance();
  EXPECT_TRUE(ui->RunUI(eUITop, eUIRunLoginFinish));
  EXPECT_FALSE(Visible(top, "PlayersInfo_FB"));
  EXPECT_EQ(host->calls, std::vector<std::string>{"newbie"});

  // The same command still succeeds for a returning player but must not ask the host for the
  // tutorial, so the count of calls stays at 1.
  MySingleton<MyGlobalDataMgr>::GetInstance()->newPlayer_ = false;
  EXPECT_TRUE(ui->RunUI(eUITop, eUIRunLoginFinish));
  EXPECT_EQ(host->calls.size(), 1u);

  // The player starts with 100 coins, so 1,234 more make the 1,334 expected below.
  role->_AddMoney(1234);  // the bar refreshes on request as well as from the events
  EXPECT_TRUE(ui->RunUI(eUITop, eUIRunRefreshTop));
  EXPECT_EQ(TextOf(top, "PlayersInfo_G"), "1,334");
  LogCapture log;
  // The bar does not know this command: RunUI returns false and the log names the panel index and
  // the command number.
  EXPECT_FALSE(ui->RunUI(eUITop, eUIRunShowEvent));
  EXPECT_TRUE(log.Contains("[Error] Error Common! UIIndex = 4, Common = 2"));
}

class Tutorial : public HomeFixture {
 protected:
  Tutorial() : HomeFixture("missions") {
    RunHost();
    // Set before the village panel is added, because that panel decides on being built whether the
    // mission board may show at once.
    MySingleton<MyGlobalDataMgr>::GetInstance()->newPlayer_ = true;
  }
};

TEST_F(Tutorial, FivePressesReachTheLastPageAndTheSixthOpensTheMissions) {
  UIWait* wait = AddWait();
  ASSERT_TRUE(wait->IsEventBuilt());
  EXPECT_FALSE(wait->GetEventPanel()->IsVisible());  // a new player sees the tutorial first
  UINewbie* newbie = UINewbie::create();
  host->AddChild(newbie, 50010);
  MySingleton<MyUIMgr>::GetInstance()->RegisterUI(eUINewbie, newbie);
  StepSeconds(0.6f);
  // Collects every visible page, so a comparison with a single number proves both that this page
  // shows and that the others are hidden.
  auto shown = [newbie] {
    std::vector<int> pages;
    for (int n = 1; n <= UINewbie::kPages; ++n)
      if (newbie->GetPage(n)->IsVisible()) pages.push_back(n);
    return pages;
  };
  EXPECT_EQ(shown(), std::vector<int>{1});
  // Presses one to five move from page 1 to page 6, and the panel stays open on the last page.
  for (int n = 2; n <= 6; ++n) {
    Tap(newbie->GetNextButton());
    EXPECT_EQ(shown(), std::vector<int>{n});
  }
  EXPECT_TRUE(newbie->IsVisible());
  // The sixth press closes the tutorial, ends the new player's state and brings up the mission
  // board held back until now.
  Tap(newbie->GetNextButton());
  EXPECT_FALSE(newbie->IsVisible());
  EXPECT_FALSE(MySingleton<MyGlobalDataMgr>::GetInstance()->newPlayer_);
  EXPECT_TRUE(wait->GetEventPanel()->IsVisible());

  // Calls the handler directly, since the panel is hidden by now. The page index must stay at 6
  // and not run past the last page.
  newbie->UITouchEvent(newbie->GetNextButton(), vx::ui::TouchEventType::kEnded);  // closed: nothing more
  EXPECT_FALSE(newbie->IsVisible());
  EXPECT_EQ(newbie->GetPageIndex(), 6);
}

}  // namespace
