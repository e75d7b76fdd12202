// The ranking building: the world boards with the player's own line, the cache kept until the
// minute of the clock moves, the friends' table, the coin format, and the waiting animation.
#include <gtest/gtest.h>

#include "Engine/ui/ImageView.h"
#include "Engine/ui/ListView.h"
#include "Engine/ui/Text.h"
#include "PreMgr/MyGlobalDataMgr.h"
#include "Service/APIType.h"
#include "UI/UIRanking.h"
#include "screens/social/SocialFixture.h"

namespace {

using socialtest::Row;

class Ranking : public socialtest::SocialFixture {
 protected:
  Ranking() { panel = AddRanking(); }

  void Open() {
    bool show = true;
    MySingleton<MyUIMgr>::GetInstance()->RunUI(eUIRanking, eUIRunShow, &show);
    Step();
  }
  // Opens on the world board of matches won, answered with the player's rank alone.
  void OpenAnswered() {
    Open();
    AnswerBoard(0, {{1, "", 1, 0}});
  }
  std::vector<std::string> Rows() const {
    return RowTexts(panel->GetList(), {"Ranking_Player_Rank", "Ranking_Player_Name", "Ranking_Player_A"});
  }
  std::string Self() const {
    return TextOf(panel, "Ranking_Self_Rank") + "|" + TextOf(panel, "Ranking_Self_Name") + "|" +
           TextOf(panel, "Ranking_Self_A");
  }
  static vx::Color4B NameColour(vx::Node* row) {
    return dynamic_cast<vx::ui::Text*>(Find(row, "Ranking_Player_Name"))->GetTextColor();
  }
  // The role takes an increment, not a total, so the difference is added: with 7 wins stored,
  // SetWins(80) adds 73.
  void SetWins(int32_t wins) {
    PlayerBaseInfo base = role->GetBaseInfo();
    role->_AddWinGameCount(wins - base.winGames_);
    role->Refresh();
  }

  UIRanking* panel = nullptr;
};

TEST_F(Ranking, ALinkedPlayersFirstBoardRowIsTheOwnLineAndTheStoredBoardStaysWhole) {
  LinkAs("Mira");
  SetWins(7);
  Open();
  EXPECT_EQ(TakeSent(eSIDWinGamesBoard), 1);
  EXPECT_TRUE(panel->IsLoading());
  EXPECT_FALSE(Find(panel, "Ranking_SelfBox")->IsVisible());
  // The first row is no list entry: its key 42 becomes the rank in the own line. The other rows
  // have key 0 and are numbered by their position, from 1.
  AnswerBoard(
      0, {{42, "Mira", 3, 7}, {0, "Ana", 2, 90}, {0, "Mira", 3, 80}, {0, "Bo", 1, 70}, {0, "Cy", 4, 60}});
  EXPECT_FALSE(panel->IsLoading());
  EXPECT_TRUE(Find(panel, "Ranking_SelfBox")->IsVisible());
  EXPECT_EQ(Self(), "42|Mira|7");
  EXPECT_EQ(Rows(), (std::vector<std::string>{"1|Ana|90", "2|Mira|80", "3|Bo|70", "4|Cy|60"}));
  // The server's order is kept for a linked player, and the row with the own name is marked.
  const std::vector<vx::ui::Widget*> items = panel->GetList()->GetItems();
  // The mark goes by name alone: this Mira has 80 wins and the player 7, yet the row is coloured.
  EXPECT_EQ(NameColour(items[1]), (vx::Color4B{81, 249, 249, 255}));
  EXPECT_NE(NameColour(items[0]), (vx::Color4B{81, 249, 249, 255}));
  EXPECT_EQ(dynamic_cast<vx::ui::ImageView*>(Find(items[0], "Ranking_Player_IconBox"))->GetPicture(),
            "Resources/UI/Ranking/ranking-04a.png");

  // Opened again in the same minute: the cached board, whole, with no new request.
  Tap(panel, "Ranking_Home");
  Open();
  EXPECT_EQ(TakeSent(eSIDWinGamesBoard), 0);
  EXPECT_EQ(Rows().size(), 4U);
  // The own row is left out of the list but stays in the store: five rows kept, four shown. Were
  // it removed from the store, the second opening would lose Ana as well.
  EXPECT_EQ(MySingleton<MyGlobalDataMgr>::GetInstance()->GetRankList(0).size(), 5U);
}

// For an unlinked player the name and the wins come from the device, not from the answer's first
// row ("x", 0). The 80 wins go in behind Bo's 80, which moves Cy to fourth place. The own line
// still shows the server's rank 9, not the list position 3.
TEST_F(Ranking, AnUnlinkedPlayerIsSortedInAfterRowsOfTheSameValue) {
  SetWins(80);
  Open();
  AnswerBoard(0, {{9, "x", 1, 0}, {0, "Ana", 2, 90}, {0, "Bo", 1, 80}, {0, "Cy", 4, 60}});
  EXPECT_EQ(Rows(), (std::vector<std::string>{"1|Ana|90", "2|Bo|80", "3|Player|80", "4|Cy|60"}));
  EXPECT_EQ(Self(), "9|Player|80");
}

TEST_F(Ranking, ABoardOfManyRowsShowsTheFirstHundred) {
  LinkAs("Mira");
  Open();
  std::vector<Row> rows{{1, "Mira", 1, 0}};
  // With the own row, 151 rows arrive. P0 has 1000 and each next one less, so the hundredth shown
  // is P99 with 1000 - 99 = 901.
  for (int i = 0; i < 150; ++i) rows.push_back({0, "P" + std::to_string(i), 1, 1000 - i});
  AnswerBoard(0, rows);
  const std::vector<std::string> shown = Rows();
  ASSERT_EQ(shown.size(), UIRanking::kMaxRows);
  EXPECT_EQ(shown.back(), "100|P99|901");
}

// Values are cut down to whole steps, never rounded up. 99,999,999 holds 9,999 steps of 10,000 and
// reads 99990K; 999,999,999,999 holds 9,999 steps of 100 million and reads 999900M. Below 10,000,
// negative values included, the number is shown as it is.
TEST_F(Ranking, CoinsWonAreShortenedWithTheUnitOfTheirStep) {
  struct {
    int64_t value;
    const char* shown;
  } cases[] = {{-5, "-5"},           {9999, "9999"},      {10000, "10K"},
               {99999999, "99990K"}, {100000000, "100M"}, {999999999999, "999900M"},
               {1000000000000, "1T"}};
  for (const auto& c : cases) EXPECT_EQ(UIRanking::FormatMoney(c.value), c.shown) << c.value;

  LinkAs("Mira");
  OpenAnswered();
  // The coin board is cached apart from the board of wins, so the first tap sends a request of its
  // own although the other board was just answered.
  Tap(panel, "Ranking_Money");
  EXPECT_EQ(TakeSent(eSIDWinMoneyBoard), 1);
  AnswerBoard(1, {{3, "Mira", 1, 0}, {0, "Ana", 2, 100000000}, {0, "Bo", 1, 10000}});
  EXPECT_EQ(Rows(), (std::vector<std::string>{"1|Ana|100M", "2|Bo|10K"}));
  EXPECT_EQ(TextOf(panel, "Ranking_Player_Title"), "累積獎金：");
}

TEST_F(Ranking, TheBoardIsFetchedAgainOnlyWhenTheMinuteOfTheClockHasMoved) {
  LinkAs("Mira");
  Open();
  ASSERT_EQ(TakeSent(eSIDWinGamesBoard), 1);
  AnswerBoard(0, {{1, "Mira", 1, 0}, {0, "Ana", 1, 5}});
  struct {
    // Offsets count from the first opening, not from the previous step. One and three hours later
    // the clock shows the same minute of the hour, so the cache still holds; a further 60 seconds
    // moves it. The 30-second steps stay within their minute only if the start lies in its first
    // half.
    int64_t after;  // seconds after the first opening
    int fetches;
  } steps[] = {{30, 0}, {3600, 0}, {3 * 3600, 0}, {3 * 3600 + 60, 1}, {3 * 3600 + 90, 0}};
  const int64_t start = now;
  for (const auto& s : steps) {
    now = start + s.after;
    Tap(panel, "Ranking_Home");
    Open();
    EXPECT_EQ(TakeSent(eSIDWinGamesBoard), s.fetches) << s.after;
    // The new board has to be stored before the next step, which expects to find it cached.
    if (s.fetches > 0) AnswerBoard(0, {{1, "Mira", 1, 0}, {0, "Ana", 1, 5}});
  }
}

// No request leaves, so no answer can end the wait. Closing the panel has to clear the loading
// state itself.
TEST_F(Ranking, WithoutNetworkTheBoardWaitsAndThePanelStillCloses) {
  SetNetwork(false);
  Open();
  Step(30);
  EXPECT_EQ(TakeSent(eSIDWinGamesBoard), 0);
  EXPECT_TRUE(panel->IsLoading());
  EXPECT_EQ(NoticeTypes(), std::vector<int>{7});
  Tap(panel, "Ranking_Home");
  EXPECT_FALSE(panel->IsVisible());
  EXPECT_FALSE(panel->IsLoading());
}

TEST_F(Ranking, TheFriendsTableRanksThePlayerAmongFriendsOfTheSameName) {
  LinkAs("Mira");
  SetWins(5);
  OpenAnswered();
  Tap(panel, "Ranking_FriendsButton");
  EXPECT_TRUE(panel->IsLoading());
  ASSERT_EQ(social->apiCalls.size(), 1U);
  EXPECT_EQ(social->apiCalls[0].path, "/me/friends");
  // Both answers belong together by id. In the server rows the fifth value is the matches played
  // and the sixth those won, so Ana's 20 and 9 put 9 in the list. The player's own 5 wins are
  // sorted in between 9 and 3.
  const std::string graph =
      R"({"data":[{"id":"f1","name":"Ana","picture":{}},{"id":"f2","name":"Mira","picture":{}}]})";
  AnswerFriends(graph, R"([["f1","Ana",3,2,20,9,500],["f2","Mira",2,1,10,3,100]])");
  EXPECT_FALSE(panel->IsLoading());
  EXPECT_EQ(Rows(), (std::vector<std::string>{"1|Ana|9", "2|Mira|5", "3|Mira|3"}));
  EXPECT_EQ(Self(), "3|Mira|5");
  const std::vector<vx::ui::Widget*> items = panel->GetList()->GetItems();
  EXPECT_EQ(NameColour(items[1]), (vx::Color4B{81, 249, 249, 255}));
  EXPECT_EQ(NameColour(items[2]), (vx::Color4B{81, 249, 249, 255}));
}

TEST_F(Ranking, AnEmptyFriendListEndsTheWaitWithoutAServerRequest) {
  LinkAs("Mira");
  OpenAnswered();
  Tap(panel, "Ranking_FriendsButton");
  // With no friends there are no ids to ask the server about, so the graph answer alone has to set
  // the loaded flag and end the wait.
  AnswerFriends(R"({"data":[]})", "");
  EXPECT_EQ(TakeSent(eSIDGetFriend), 0);
  EXPECT_TRUE(MySingleton<MyGlobalDataMgr>::GetInstance()->friendDataLoaded_);
  EXPECT_FALSE(panel->IsLoading());
  EXPECT_EQ(Rows(), std::vector<std::string>{"1|Mira|0"});
  EXPECT_EQ(Self(), "1|Mira|0");
}

// Without a link the social network is not asked at all, and the list stays empty. The own line is
// still filled from the device, with rank 1.
TEST_F(Ranking, AnUnlinkedPlayerSeesOnlyTheOwnLineAmongFriends) {
  OpenAnswered();
  Tap(panel, "Ranking_FriendsButton");
  EXPECT_TRUE(social->apiCalls.empty());
  EXPECT_TRUE(Rows().empty());
  EXPECT_EQ(Self(), "1|Player|0");
}

}  // namespace
