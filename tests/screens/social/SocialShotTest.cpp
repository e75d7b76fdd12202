// The ranking and friends buildings drawn offscreen with the shipped content: each board, the
// friends list with pictures, and the data choice with its confirmation. Each picture is written
// (docs/images/ holds copies) and is not blank.
#include <gtest/gtest.h>

#include "Engine/assets/SpriteFrameCache.h"
#include "Engine/assets/Texture.h"
#include "Engine/render/offscreen/OffscreenRenderer.h"
#include "Engine/scene/Director.h"
#include "PreMgr/MyGlobalDataMgr.h"
#include "Service/PDData.h"
#include "UI/FriendPicture.h"
#include "UI/UIFriend.h"
#include "UI/UIRanking.h"
#include "screens/social/SocialFixture.h"
#include "support/Screenshot.h"

namespace {

// Each test drives one panel through the fixture's scripted replies and taps, and takes a picture
// at every state worth seeing. The constructor first installs the offscreen renderer, the sprite
// sheet and a linked player with known totals (31 wins of 52 games). The thresholds compare
// sampled colour counts, so they catch an empty picture but not a wrong layout.
class SocialShot : public socialtest::SocialFixture {
 protected:
  SocialShot() {
    vx::Director::Get().SetRenderer(&renderer_);
    vx::SpriteFrameCache::Get().AddSpriteFramesWithFile("Resources/UI/MatchSheet.json",
                                                        "Resources/UI/MatchSheet.png");
    MySingleton<MyGlobalDataMgr>::GetInstance()->published_ = true;
    LinkAs("Robin");
    role->_AddWinGameCount(31);
    role->_AddAllGameCount(52);
    role->_AddWinMoney(1234567);
    role->Refresh();
  }
  // The director holds a plain pointer to `renderer_`, which is destroyed after this body but
  // before the base fixture, so it is cleared here for the base's teardown.
  ~SocialShot() override { vx::Director::Get().SetRenderer(nullptr); }

  // Steps two frames so that the renderer holds the latest state, then samples every fourth pixel
  // both ways, one in sixteen. A picture that can't be saved counts 0 and fails the caller's check
  // too.
  size_t Shoot(const std::string& name) {
    Step(2);
    return WriteShot(renderer_, name, 4);
  }

  vx::OffscreenRenderer renderer_;
};

TEST_F(SocialShot, EveryBoardOfTheRankingBuilding) {
  UIRanking* panel = AddRanking();
  bool show = true;
  panel->RunUI(eUIRunShow, &show, nullptr);
  Step(20);
  // Taken before any board is answered, hence the much lower threshold.
  EXPECT_GT(Shoot("ranking-loading.png"), 20U);
  // Only the first row has a non-zero key; it names the linked player, who appears again further
  // down with the same 31 wins.
  AnswerBoard(0, {{57, "Robin", 2, 31},
                  {0, "Juniper", 5, 412},
                  {0, "Okonkwo", 3, 388},
                  {0, "Robin", 2, 31},
                  {0, "Marisol", 7, 305},
                  {0, "Tavish", 1, 297},
                  {0, "Elowen", 9, 260}});
  EXPECT_GT(Shoot("ranking-world-wins.png"), 200U);
  Tap(panel, "Ranking_Money");
  // Here the player is in the first row only. 3400000000 is above 2147483647, so it also needs the
  // 64-bit value of Row.
  AnswerBoard(1, {{812, "Robin", 2, 0},
                  {0, "Okonkwo", 3, 3400000000},
                  {0, "Juniper", 5, 87650000},
                  {0, "Marisol", 7, 1250000},
                  {0, "Tavish", 1, 42000},
                  {0, "Elowen", 9, 9800}});
  EXPECT_GT(Shoot("ranking-world-coins.png"), 200U);
  Tap(panel, "Ranking_FriendsButton");
  // The ids f1 to f3 recur in both replies.
  AnswerFriends(
      R"({"data":[{"id":"f1","name":"Juniper","picture":{}},{"id":"f2","name":"Tavish","picture":{}},)"
      R"({"id":"f3","name":"Elowen","picture":{}}]})",
      R"([["f1","Juniper",9,5,80,44,2500000],["f2","Tavish",4,1,30,12,61000],)"
      R"(["f3","Elowen",12,9,120,77,91000000]])");
  EXPECT_GT(Shoot("ranking-friends-coins.png"), 200U);
  // No reply follows this tap: the one friends answer has to serve both boards.
  Tap(panel, "Ranking_Win");
  EXPECT_GT(Shoot("ranking-friends-wins.png"), 200U);
}

TEST_F(SocialShot, TheFriendsListAndTheDataChoice) {
  UIFriend* panel = AddFriend();
  bool show = true;
  panel->RunUI(eUIRunShowFriend, &show, nullptr);
  AnswerFriends(
      R"({"data":[{"id":"f1","name":"Juniper","picture":{}},{"id":"f2","name":"Tavish","picture":{}},)"
      R"({"id":"f3","name":"Elowen","picture":{}}]})",
      R"([["f1","Juniper",9,5,80,44,2500000],["f2","Tavish",4,1,30,12,61000],)"
      R"(["f3","Elowen",12,9,120,77,91000000]])");
  // The pictures as the social network's stand-in draws them, arrived for each row.
  for (const char* id : {"f1", "f2", "f3"}) {
    const std::vector<uint8_t> bytes =
        keeptest::ReadFile(std::string(VX_TEST_FIXTURES) + "/social/" + id + ".png");
    vx::RefPtr<vx::Texture> picture = FriendPicture::Decode(id, bytes.data(), bytes.size());
    // Stops the test at the first undecodable picture, before a null one reaches the panel.
    ASSERT_NE(picture.get(), nullptr) << id;
    panel->OnPicture(id, picture.get());
  }
  EXPECT_GT(Shoot("friends-list.png"), 200U);

  // Passed by address, and alive until the test ends, through both later taps.
  PDData server;
  server.level_ = 14;
  server.money_ = 52340;
  server.diamond_ = 37;
  server.roleCount_ = 5;
  server.allGames_ = 210;
  server.winGames_ = 96;
  panel->RunUI(eUIRunFBIDResult, &server, nullptr);
  Step();
  EXPECT_GT(Shoot("friends-data-choice.png"), 200U);
  Tap(panel, "Friends_LD_Check");
  Tap(panel, "Friends_DataOptions_OK");
  EXPECT_GT(Shoot("friends-data-confirm.png"), 200U);
}

TEST_F(SocialShot, TheSignInOfAPlayerWithoutALink) {
  // The constructor has already linked the player, so this must come before the panel is shown.
  role->SetFacebookID("");
  role->Refresh();
  UIFriend* panel = AddFriend();
  bool show = true;
  panel->RunUI(eUIRunShowFriend, &show, nullptr);
  EXPECT_GT(Shoot("friends-sign-in.png"), 100U);
}

}  // namespace
