// The Java host's calls into the game, made from Java through the VM's native binding, on a
// game launched into the home screen: their effect on the profile, the boards, the friends,
// the opponents and the friends panel; texts with accents and emoji arriving as UTF-8; the two
// entries that may come from another thread; and arguments the game cannot keep.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Base/MySingleton.h"
#include "Base/UIBase.h"
#include "Engine/base/Log.h"
#include "Keep/MyRoleKeep.h"
#include "PreMgr/MyGlobalDataMgr.h"
#include "PreMgr/MySceneMgr.h"
#include "PreMgr/MyUIMgr.h"
#include "Service/MyServiceMgr.h"
#include "tests/jni/GameDriver.h"
#include "tests/jni/Jvm.h"

namespace {

using jnitest::GameDriver;
using jnitest::HostKind;
using jnitest::Jvm;
using Commands = std::vector<std::string>;

// The fixture launches the game as far as the home screen and registers a recording panel in place
// of the friends panel. Each case then calls a static Java method with Jvm::CallVoid and reads the
// result from the game's singletons or from the panel's list of commands. Some effects are checked
// as soon as the call returns and others after game.Frames(), and that difference is part of what
// the cases pin down. Arguments travel as C varargs, so their types must follow the JNI signature
// exactly.
constexpr const char* kBridge = "org/vantorix/game/JniItf";
constexpr const char* kTestHost = "org/vantorix/game/test/TestHost";
// A name as Java holds it: an accent, and an emoji outside the basic plane (a surrogate pair).
constexpr std::u16string_view kJavaName = u"Zo\u00eb \U0001F600";
// The same text in the game's form: six UTF-16 units in Java, nine bytes here.
constexpr std::string_view kName = "Zo\u00eb \U0001F600";

// Stands in for the friends panel: records each command, a flag command as "type:true/false".
class FriendPanel : public UIBase {
 public:
  Commands commands;
  bool RunUI(UIRunType type, void* arg1, void*) override {
    std::string entry = std::to_string(static_cast<int>(type));
    // Only these two commands have their argument read as a flag; for others it may be anything,
    // null included. The flag is turned into text at once, so the pointer is not kept after the
    // call.
    if (type == eUIRunFBLinkState || type == eUIRunShowFriend)
      entry += *static_cast<bool*>(arg1) ? ":true" : ":false";
    commands.push_back(entry);
    return true;
  }
};

class JniHostEntries : public ::testing::Test {
 protected:
  void SetUp() override {
    // A skip here leaves SetUp early and the case does not run, but TearDown still does, with the
    // panel still null.
    JNITEST_START(HostKind::kTestHost);
    ASSERT_TRUE(game.Start());
    ASSERT_TRUE(game.StepUntilScene(eSceneWait));
    panel = vx::CreateNode<FriendPanel>();
    // The fixture's own reference, given back in TearDown, keeps the recorded commands readable
    // throughout the case.
    panel->Retain();
    MySingleton<MyUIMgr>::GetInstance()->RegisterUI(eUIFriend, panel);
  }
  void TearDown() override {
    if (panel == nullptr) return;
    // Unregistered before the release, so the manager is not left with a panel that may be gone.
    MySingleton<MyUIMgr>::GetInstance()->UnregisterUI(eUIFriend);
    panel->Release();
  }

  // The test calls from native code with no Java frame to return to, so local references are not
  // freed by themselves. Each one is noted and deleted in the destructor, which lets callers
  // create strings inside an argument list.
  jstring Text(std::u16string_view text) {
    jstring s = Jvm::String(text);
    made.push_back(s);
    return s;
  }
  ~JniHostEntries() override {
    // Env is null when no VM ever started, and then there are no strings to delete either.
    if (JNIEnv* env = Jvm::Env())
      for (jstring s : made) env->DeleteLocalRef(s);
  }

  static MyRoleKeep* Role() { return MySingleton<MyRoleKeep>::GetInstance(); }
  static MyGlobalDataMgr* Global() { return MySingleton<MyGlobalDataMgr>::GetInstance(); }

  GameDriver game;
  FriendPanel* panel = nullptr;
  std::vector<jstring> made;
};

TEST_F(JniHostEntries, UpdateDataReplacesTheProfile) {
  // The J positions take jlong explicitly: a plain int literal would pass too narrow a value
  // through the varargs. After the coins come five ints, 42 to 200, of which the first is checked
  // as diamonds and the third, 12, as games won; the 7 after the second long is the friend number.
  Jvm::CallVoid(kBridge, "J2CUpdateData",
                "(Ljava/lang/String;Ljava/lang/String;ILjava/lang/String;IJIIIIIJILjava/lang/String;)V",
                Text(kJavaName), Text(u"1100"), 2, Text(u""), 1234, jlong{987654}, 42, 30, 12, 300, 200,
                jlong{55555}, 7, Text(u""));
  game.Frames();
  EXPECT_EQ(Role()->GetName(), kName);
  EXPECT_EQ(Role()->GetMoney(), 987654);
  EXPECT_EQ(Role()->GetDiamond(), 42);
  EXPECT_EQ(Role()->GetBaseInfo().winGames_, 12);
  EXPECT_EQ(Role()->GetBaseInfo().friendNumber_, 7);
}

TEST_F(JniHostEntries, AnUnkeepableRoleOrFriendCountChangesNothing) {
  const std::string before = Role()->GetName();
  const int64_t coins = Role()->GetMoney();
  std::vector<std::string> warnings;
  vx::LogSink::Get().SetObserver([&](vx::LogPriority p, std::string_view, std::string_view text) {
    if (p == vx::LogPriority::kWarn) warnings.emplace_back(text);
  });
  // One role below the accepted range and one above it. Name and coins differ from the profile's,
  // so a partly applied update would show.
  for (jint role : {-1, 70000})
    Jvm::CallVoid(kBridge, "J2CUpdateData",
                  "(Ljava/lang/String;Ljava/lang/String;ILjava/lang/String;IJIIIIIJILjava/lang/String;)V",
                  Text(u"Other"), Text(u"1"), role, Text(u""), 0, jlong{1}, 0, 0, 0, 0, 0, jlong{0}, 0,
                  Text(u""));
  game.Frames();
  vx::LogSink::Get().SetObserver(nullptr);
  EXPECT_EQ(Role()->GetName(), before);
  EXPECT_EQ(Role()->GetMoney(), coins);
  // The whole list is compared, so one message per call is expected and any other warning during
  // the calls or the frame fails the case.
  EXPECT_EQ(warnings, (std::vector<std::string>{"J2CUpdateData: role -1 is out of range",
                                                "J2CUpdateData: role 70000 is out of range"}));
}

TEST_F(JniHostEntries, AccountAndFacebookLinkReachTheProfileAndThePanel) {
  Jvm::CallVoid(kBridge, "J2CCreateFinish", "(Ljava/lang/String;Ljava/lang/String;)V", Text(u"acc-\u00e9"),
                Text(u"fb-1"));
  // Read without running a frame: the account ids must be in place when the call returns.
  EXPECT_EQ(Role()->GetAccountID(), "acc-\u00e9");
  EXPECT_EQ(Role()->GetFacebookID(), "fb-1");

  Jvm::CallVoid(kBridge, "J2CGetFBID", "(Ljava/lang/String;IJILjava/lang/String;II)V", Text(u"fb-2"), 7,
                jlong{5000}, 3, Text(u"1100"), 20, 9);
  EXPECT_EQ(Global()->foundFacebookID_, "fb-2");
  // Comparing the whole list also shows that the account call before it sent the panel nothing.
  EXPECT_EQ(panel->commands, (Commands{std::to_string(eUIRunFBIDResult)}));

  panel->commands.clear();
  Jvm::CallVoid(kBridge, "J2CLinkFinish", "(Ljava/lang/String;)V", Text(u"fb-3"));
  EXPECT_EQ(Role()->GetFacebookID(), "fb-3");
  // The new id is checked before this frame, the panel's command after it.
  game.Frames();
  EXPECT_EQ(panel->commands, (Commands{std::to_string(eUIRunFBLinkState) + ":false"}));
}

TEST_F(JniHostEntries, BoardFriendAndOpponentRowsKeepTheirTextsAsUtf8) {
  Jvm::CallVoid(kBridge, "J2CLeaderboardResult", "(ILjava/lang/String;IJ)V", 3, Text(kJavaName), 2,
                jlong{77});
  // The row carries no board number that the test checks; it is looked for on the board the game
  // currently has selected.
  const std::list<RankData>& board = Global()->GetRankList(Global()->GetRankIndex());
  ASSERT_FALSE(board.empty());
  EXPECT_EQ(board.back().name_, kName);
  EXPECT_EQ(board.back().key_, 3);
  EXPECT_EQ(board.back().value_, 77);

  Jvm::CallVoid(kBridge, "J2CGetFriendResult", "(Ljava/lang/String;Ljava/lang/String;IIIIJ)V",
                Text(u"fb-\U0001F600"), Text(kJavaName), 5, 2, 40, 21, jlong{9000});
  const auto& friends = Global()->GetFriends();
  // Friends are found by their Facebook id, so an id converted differently would miss the entry
  // altogether.
  const auto found = friends.find("fb-\U0001F600");
  ASSERT_NE(found, friends.end());
  EXPECT_EQ(found->second.winGames_, 21);
  EXPECT_EQ(found->second.winMoney_, 9000);

  MyServiceMgr* service = MySingleton<MyServiceMgr>::GetInstance();
  // The list may already hold opponents, so the case checks growth by one and then reads the last
  // row.
  const size_t opponents = service->GetEnemyList().size();
  Jvm::CallVoid(kBridge, "J2CGetEnemyResult", "(Ljava/lang/String;III)V", Text(kJavaName), 9, 3, 15);
  ASSERT_EQ(service->GetEnemyList().size(), opponents + 1);
  EXPECT_EQ(std::string(service->GetEnemyList().back().name_), kName);
  EXPECT_EQ(service->GetEnemyList().back().level_, 9);
  EXPECT_EQ(service->GetEnemyList().back().buffScore_, 15);
}

TEST_F(JniHostEntries, CommonResultFromAnotherThreadRunsOnTheGameThread) {
  // Kind 5 (link with a new record) with 1001 comes only from the host.
  Jvm::CallVoid(kTestHost, "commonResultFromThread", "(II)V", 5, 1001);
  EXPECT_TRUE(panel->commands.empty());  // posted, not run on the host's thread
  game.Frames();
  // Both commands come out of a single frame, and their order counts.
  EXPECT_EQ(panel->commands, (Commands{std::to_string(eUIRunFBLinkState) + ":false",
                                       std::to_string(eUIRunShowFriend) + ":true"}));
}

TEST_F(JniHostEntries, FarmTimeFromAnotherThreadPaysOnTheGameThread) {
  const int64_t coins = Role()->GetMoney();
  Jvm::CallVoid(kTestHost, "farmMoneyFromThread", "(J)V", jlong{3600});
  // Still unchanged after the call: the payment waits for the next frame.
  EXPECT_EQ(Role()->GetMoney(), coins);
  game.Frames();
  // Only an increase is required, so the case does not depend on the rate.
  EXPECT_GT(Role()->GetMoney(), coins);
}

}  // namespace
