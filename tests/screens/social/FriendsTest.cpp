// The friends building: the sign-in of a player without a link, the data choice of a social
// account the server already keeps, the friends list with its numbers and the friend count.
#include <gtest/gtest.h>

#include <string>

#include "Engine/ui/ListView.h"
#include "Keep/MyRoleKeep.h"
#include "PreMgr/MyGlobalDataMgr.h"
#include "Service/APIType.h"
#include "Service/MyFBMgr.h"
#include "UI/UIFriend.h"
#include "screens/social/SocialFixture.h"

namespace {

class Friends : public socialtest::SocialFixture {
 protected:
  Friends() { panel = AddFriend(); }

  void Open() {
    bool show = true;
    MySingleton<MyUIMgr>::GetInstance()->RunUI(eUIFriend, eUIRunShowFriend, &show);
    Step();
  }
  bool Shown(const char* name) const {
    vx::Node* node = Find(panel, name);
    return node != nullptr && node->IsVisible();
  }
  // Friends named F0, F1 … with ids f000, f001 …, each with `played` matches and `won` wins.
  static void Graph(int count, std::string& graph, std::string& rows) {
    graph = R"({"data":[)";
    rows = "[";
    for (int i = 0; i < count; ++i) {
      char id[16];
      std::snprintf(id, sizeof id, "f%03d", i);
      const std::string sep = i > 0 ? "," : "";
      graph += sep + R"({"id":")" + id + R"(","name":"F)" + std::to_string(i) + R"(","picture":{}})";
      rows += sep + "[\"" + id + "\",\"F" + std::to_string(i) + "\",2,1,3,1,10]";
    }
    graph += "]}";
    rows += "]";
  }
  // The sign-in from this screen: the player's social data is read and the account looked up.
  void SignIn() {
    Tap(panel, "Friends_FBSignIn");
    ASSERT_FALSE(social->apiCalls.empty());
    EXPECT_EQ(social->apiCalls.back().tag, MyFBMgr::kTagMyInfo);
    social->Answer(MyFBMgr::kTagMyInfo, R"({"name":"Robin","id":"fb-user-1"})");
    Deliver();
    ASSERT_EQ(TakeSent(eSIDGetFBID), 1);
  }
  // The server already keeps data for the social account: the look-up answers it.
  void AnswerLookUp() {
    service->GetFBIDFinish(1, R"({"FBObjID":"F-found","LV":14,"Money":52340,"Diamond":37,)"
                              R"("OwnRoles":"01101101","AllGames":210,"WinGames":96})");
    Deliver();
    Step();
  }

  UIFriend* panel = nullptr;
};

TEST_F(Friends, APlayerWithoutALinkSeesOnlyTheSignIn) {
  Open();
  EXPECT_TRUE(panel->IsVisible());
  EXPECT_TRUE(Shown("Friends_FBSignIn"));
  EXPECT_FALSE(Shown("Friends_ListView"));
  EXPECT_FALSE(Shown("Friends_DataOptions"));
  EXPECT_TRUE(social->apiCalls.empty());
}

TEST_F(Friends, TheDataChoiceShowsBothSidesAndKeepingTheDevicesDataLinksWithThem) {
  role->SetAccountID("acc-1");
  role->Refresh();
  Open();
  SignIn();
  EXPECT_FALSE(MySingleton<MyFBMgr>::GetInstance()->IsCreateAccountMode());
  AnswerLookUp();
  ASSERT_TRUE(Shown("Friends_DataOptions"));
  EXPECT_FALSE(Shown("Friends_FBSignIn"));
  EXPECT_EQ(panel->GetDataFrom(), ePDDataFromServer);
  EXPECT_EQ(TextOf(panel, "Friends_CD_LV"), "14");
  EXPECT_EQ(TextOf(panel, "Friends_CD_EventNB"), "210 played, 96 won");
  EXPECT_EQ(TextOf(panel, "Friends_CD_GNB"), "52340");
  EXPECT_EQ(TextOf(panel, "Friends_CD_MNB"), "37");
  EXPECT_EQ(TextOf(panel, "Friends_CD_RoleNB"), "5");
  EXPECT_EQ(TextOf(panel, "Friends_LD_EventNB"), "0 played 0 won");
  EXPECT_EQ(TextOf(panel, "Friends_LD_GNB"), std::to_string(role->GetMoney()));

  Tap(panel, "Friends_LD_Check");
  EXPECT_EQ(Find(panel, "Friends_LD_Check")->GetOpacity(), 255);
  EXPECT_EQ(Find(panel, "Friends_CD_Check")->GetOpacity(), 0);
  Tap(panel, "Friends_DataOptions_OK");
  EXPECT_TRUE(Shown("Friends_LD_Message"));
  EXPECT_FALSE(Shown("Friends_CD_Message"));
  // Not yet: the player may still go back.
  Tap(panel, "Friends_M_N");
  EXPECT_FALSE(Shown("Friends_Message"));
  EXPECT_TRUE(Shown("Friends_DataOptions"));
  EXPECT_TRUE(sent.empty());

  Tap(panel, "Friends_DataOptions_OK");
  Tap(panel, "Friends_M_Y");
  EXPECT_FALSE(Shown("Friends_DataOptions"));
  // The found id is stored before the link, so even this first link keeps the local data.
  EXPECT_EQ(role->GetFacebookID(), "F-found");
  ASSERT_EQ(sent.size(), 1U);
  EXPECT_EQ(sent[0].sid, eSIDLinkFromLocal);
  EXPECT_NE(sent[0].parameter.find(R"("FBObjID":"F-found")"), std::string::npos);
}

TEST_F(Friends, TakingTheServersDataLinksWithIt) {
  role->SetAccountID("acc-1");
  role->Refresh();
  Open();
  SignIn();
  AnswerLookUp();
  Tap(panel, "Friends_DataOptions_OK");
  EXPECT_TRUE(Shown("Friends_CD_Message"));
  Tap(panel, "Friends_M_Y");
  ASSERT_EQ(sent.size(), 1U);
  EXPECT_EQ(sent[0].sid, eSIDLinkFromServer);
}

TEST_F(Friends, FriendsAreListedWithTheirNumbersAndRaiseTheFriendCount) {
  LinkAs("Robin");
  Open();
  ASSERT_EQ(social->apiCalls.size(), 1U);
  EXPECT_EQ(social->apiCalls[0].path, "/me/friends");
  std::string graph;
  std::string rows;
  Graph(120, graph, rows);
  AnswerFriends(graph, rows);
  EXPECT_TRUE(Shown("Friends_ListView"));
  EXPECT_EQ(panel->GetList()->GetItems().size(), 120U);
  EXPECT_EQ(TextOf(panel, "Friends_NB"), "120");
  EXPECT_EQ(TakeSent(eSIDSetFriendNumber), 1);
  EXPECT_EQ(role->GetBaseInfo().friendNumber_, 120);
  EXPECT_EQ(TextOf(panel, "Friends_FBADNB"), "100");
  const std::vector<std::string> first =
      RowTexts(panel->GetList(),
               {"Friends_Panel_Name", "Friends_Panel_Lv", "Friends_Panel_FieldNb", "Friends_Panel_WinPa"});
  EXPECT_EQ(first.front(), "F0|2|3 played, 1 won|33.3%");

  // The same list again is not more friends.
  Open();
  AnswerFriends(graph, rows);
  EXPECT_EQ(TakeSent(eSIDSetFriendNumber), 0);
}

TEST_F(Friends, WinRatesAreTenthsOfAPercentAndZeroWithoutAMatch) {
  struct {
    int won;
    int played;
    const char* shown;
  } cases[] = {{0, 0, "0.0%"}, {5, 0, "0.0%"}, {1, 3, "33.3%"}, {2, 3, "66.7%"}, {7, 7, "100.0%"}};
  for (const auto& c : cases) EXPECT_EQ(UIFriend::WinRate(c.won, c.played), c.shown);
}

TEST_F(Friends, ARefusedLogInOrPermissionDoesNothingAndShowsNothing) {
  // The social network refuses the log-in of the sign-in.
  social->loggedIn = false;
  social->acceptLogin = false;
  Open();
  Tap(panel, "Friends_FBSignIn");
  Deliver();
  Step(5);
  EXPECT_EQ(social->logins, 1);
  EXPECT_TRUE(social->apiCalls.empty());

  // A linked player who refuses the friends permission: it is asked for, and nothing follows.
  LinkAs("Robin");
  social->loggedIn = true;
  social->granted = {MyFBMgr::kPermissionProfile};
  Open();
  Deliver();
  Step(5);
  EXPECT_EQ(social->readRequests, std::vector<std::string>{MyFBMgr::kPermissionFriends});
  EXPECT_TRUE(social->apiCalls.empty());
  EXPECT_TRUE(sent.empty());
  EXPECT_TRUE(TakeNotices().empty());
  EXPECT_FALSE(Shown("Friends_DataOptions"));
  EXPECT_TRUE(panel->GetList()->GetItems().empty());
}

}  // namespace
