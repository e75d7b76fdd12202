// The notice queue in common and battle mode, and the UI registry it talks through.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Base/MyDebug.h"
#include "Base/MySingleton.h"
#include "Base/UIBase.h"
#include "Engine/scene/Scene.h"
#include "PreMgr/MyNoticeMgr.h"
#include "PreMgr/MySceneMgr.h"
#include "PreMgr/MyUIMgr.h"
#include "support/game/CoreFixture.h"

namespace {

// Stands in for the message-box panel: takes the next notice whenever it is told to.
class NoticePanel : public UIBase {
 public:
  std::vector<NoticeData> shown;
  bool busy = false;
  bool RunUI(UIRunType type, void* arg1, void* arg2) override {
    if (type != eUIRunNextNotice) return UIBase::RunUI(type, arg1, arg2);
    if (!busy) {
      NoticeData n = MySingleton<MyNoticeMgr>::GetInstance()->GetNextCommonNotice();
      if (n.type_ != 0) {
        shown.push_back(n);
        busy = true;
      }
    }
    return true;
  }
};

NoticeData Notice(int type, int showType = eNotifyShowOK, const char* title = "t") {
  NoticeData n;
  n.type_ = type;
  n.showType_ = showType;
  n.title_ = title;
  return n;
}

struct NoticeMgr : CoreFixture {
  NoticeMgr() {
    notices->InitData();
    notices->ClearAllCommonNotice();
    MySingleton<MyUIMgr>::GetInstance()->RegisterUI(eUINotify, panel.get());
  }
  ~NoticeMgr() override { MySingleton<MyUIMgr>::GetInstance()->UnregisterUI(eUINotify); }
  MyNoticeMgr* notices = MySingleton<MyNoticeMgr>::GetInstance();
  vx::RefPtr<NoticePanel> panel{vx::CreateNode<NoticePanel>()};
};

TEST_F(NoticeMgr, CommonModeShowsInArrivalOrderAndDropsEmptyNotices) {
  notices->PushNotice(Notice(0));      // no kind: dropped
  notices->PushNotice(Notice(16, 0));  // cannot be shown: dropped
  notices->PushNotice(Notice(16, eNotifyShowOK, "first"));
  notices->PushNotice(Notice(5, eNotifyShowYesNo, "second"));
  ASSERT_EQ(panel->shown.size(), 1u);
  EXPECT_EQ(panel->shown[0].title_, "first");
  EXPECT_EQ(notices->CommonNoticeCount(), 1u);
  panel->busy = false;
  notices->TryShowCommonNotice();
  ASSERT_EQ(panel->shown.size(), 2u);
  EXPECT_EQ(panel->shown[1].title_, "second");
  EXPECT_EQ(notices->GetNextCommonNotice().type_, 0);  // empty queue: the empty notice
}

TEST_F(NoticeMgr, BattleModeTurnsBattleNoticesIntoFlagsAndHoldsTheRest) {
  notices->ShowCommonNotice(false);
  notices->PushNotice(Notice(eNotifyLevelUp));
  notices->PushNotice(Notice(16, eNotifyShowOK, "error"));
  EXPECT_TRUE(notices->HasBattleNotice(eNotifyLevelUp));
  EXPECT_FALSE(notices->HasBattleNotice(eNotifyStageUnlocked));
  EXPECT_TRUE(panel->shown.empty());
  notices->ShowCommonNotice(true);
  ASSERT_EQ(panel->shown.size(), 1u);
  EXPECT_EQ(panel->shown[0].title_, "error");  // the level-up was a flag only, never shown
  notices->ShowCommonNotice(false);            // entering battle mode again clears the flags
  EXPECT_FALSE(notices->HasBattleNotice(eNotifyLevelUp));
}

// One log line per notice the panel takes to show, with its kind and texts (an error notice's
// code is in its text); flags, dropped notices and notices still held write none.
TEST_F(NoticeMgr, EveryNoticeShownIsOneLogLine) {
  LogCapture log;
  auto shownLines = [&] {
    std::vector<std::string> lines;
    std::copy_if(log.Lines().begin(), log.Lines().end(), std::back_inserter(lines),
                 [](const std::string& line) { return line.rfind("MyNoticeMgr shows", 0) == 0; });
    return lines;
  };
  MySingleton<MyDebug>::GetInstance()->Error(eResultMissing, "UIResult lost its scene");
  ASSERT_EQ(panel->shown.size(), 1u);
  EXPECT_EQ(shownLines(), std::vector<std::string>{"MyNoticeMgr shows notice 16 \"Error\": " +
                                                   panel->shown[0].description_ + "\n"});
  EXPECT_NE(panel->shown[0].description_.find("1021"), std::string::npos);

  panel->busy = false;
  notices->ShowCommonNotice(false);
  notices->PushNotice(Notice(eNotifyLevelUp));  // a flag, never shown
  notices->PushNotice(Notice(0));               // dropped
  NoticeData failed = Notice(13, eNotifyShowOK, "Something went wrong");
  failed.description_ = "The server could not finish that (code 1009).";
  notices->PushNotice(failed);  // held until the match is over
  EXPECT_EQ(shownLines().size(), 1u);
  notices->ShowCommonNotice(true);
  ASSERT_EQ(shownLines().size(), 2u);
  EXPECT_EQ(shownLines()[1],
            "MyNoticeMgr shows notice 13 \"Something went wrong\": The server could not finish that (code "
            "1009).\n");
}

TEST_F(NoticeMgr, LoadingSceneEmptiesQueueAndFlags) {
  notices->ShowCommonNotice(false);
  notices->PushNotice(Notice(eNotifyRoleAchieved));
  notices->PushNotice(Notice(16));
  vx::RefPtr<vx::Layer> loading(vx::Layer::Create());
  MySingleton<MySceneMgr>::GetInstance()->InitScene(eSceneLoading, loading.get());
  EXPECT_FALSE(notices->HasCommonNotice());
  EXPECT_FALSE(notices->HasBattleNotice(eNotifyRoleAchieved));
  notices->PushNotice(Notice(eNotifyRoleAchieved));  // no flag keys until battle mode starts again
  EXPECT_FALSE(notices->HasBattleNotice(eNotifyRoleAchieved));
}

TEST_F(NoticeMgr, RegistryKeepsPanelsOnNullAndAnswersFalseWhenEmpty) {
  MyUIMgr* ui = MySingleton<MyUIMgr>::GetInstance();
  ui->RegisterUI(eUINotify, nullptr);
  EXPECT_EQ(ui->GetUI(eUINotify), panel.get());
  EXPECT_FALSE(ui->RunUI(eUIRanking, eUIRunShow));
  LogCapture log;
  EXPECT_FALSE(ui->RunUI(eUINotify, eUIRunRefreshTop));
  EXPECT_TRUE(log.Contains("[Error] Error Command! UIIndex = 0, Command = 4"));
  bool show = false;
  EXPECT_TRUE(ui->RunUI(eUINotify, eUIRunShow, &show));
  EXPECT_FALSE(panel->IsVisible());
}

}  // namespace
