// The message box: notices one after another, the button layouts and the buttons' actions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Base/MySingleton.h"
#include "Data/MyNotifyDataMgr.h"
#include "Engine/assets/FileUtils.h"
#include "Engine/event/EventDispatcher.h"
#include "Engine/event/KeyEvent.h"
#include "Engine/scene/Director.h"
#include "Engine/scene/Scene.h"
#include "Engine/ui/Button.h"
#include "PreMgr/MyNoticeMgr.h"
#include "PreMgr/MyUIMgr.h"
#include "UI/UINotify.h"
#include "support/game/CoreFixture.h"

namespace {

// Drives the message box through the notice queue and the UI registry, frame by frame, and checks
// what it shows and how its buttons behave. The fixture registers a fresh panel, so a pushed
// notice reaches it through the managers rather than by a direct call. Tests push notices, step
// the driver until the box has opened, press a button by name, then step again to watch the box
// close or take up the next notice. Both managers are singletons that outlive a test, so the
// fixture empties the queue and takes its panel off the registry at the end.
NoticeData Notice(const char* title, int showType = eNotifyShowOK) {
  NoticeData n;
  n.type_ = 5;
  n.showType_ = showType;
  n.title_ = title;
  n.description_ = std::string("about ") + title;
  return n;
}

struct Notify : CoreFixture {
  Notify() {
    vx::FileUtils::Get().AddSearchPath(VX_TEST_CONTENT);
    notices->InitData();
    notices->ClearAllCommonNotice();
    scene = vx::Scene::Create();
    vx::Director::Get().RunWithScene(scene);
    driver_.Step();
    panel = UINotify::create();
    scene->AddChild(panel);
    // From here the UI manager can reach the panel under its index, so no notice may be pushed
    // before this.
    MySingleton<MyUIMgr>::GetInstance()->RegisterUI(eUINotify, panel);
  }
  ~Notify() override {
    // A derived destructor's body runs before the base one, so the panel leaves the registry
    // before the base fixture is torn down.
    MySingleton<MyUIMgr>::GetInstance()->UnregisterUI(eUINotify);
    notices->ClearAllCommonNotice();
  }

  // The cast is unchecked: the name must belong to a button of the loaded layout, and callers use
  // the result directly.
  vx::ui::Button* ButtonNamed(const char* name) {
    return static_cast<vx::ui::Button*>(panel->FindChildRecursive(name));
  }
  std::string Title() {
    return static_cast<vx::ui::Text*>(panel->FindChildRecursive("MessageContent_1"))->GetString();
  }
  // Presses and releases the named button where the player sees it.
  void Press(const char* name) {
    const vx::Vec2 centre = vx::HeadlessDriver::CentreOf(*ButtonNamed(name));
    // No frame passes between touch and release, and the button's action has already run when
    // Press returns; the tests check its effects at once.
    driver_.TouchBegin(0, centre);
    driver_.TouchEnd(0, centre);
  }
  // Steps frames until the box is idle or has shown another title, noting whether the panel
  // was ever hidden on the way.
  void StepUntilChanged(const std::string& from, bool& hidden) {
    // The limit of 120 frames ends the wait for a box that is stuck, and the caller's title check
    // then fails instead of the test hanging.
    for (int i = 0; i < 120 && panel->IsBusy() && Title() == from; ++i) {
      driver_.Step();
      if (!panel->IsVisible()) hidden = true;
    }
  }

  MyNoticeMgr* notices = MySingleton<MyNoticeMgr>::GetInstance();
  vx::Scene* scene = nullptr;
  UINotify* panel = nullptr;
};

TEST_F(Notify, ThreeNoticesFollowEachOtherWithoutThePanelHidingBetween) {
  notices->PushNotice(Notice("first"));
  notices->PushNotice(Notice("second"));
  notices->PushNotice(Notice("third"));
  // No frame has been stepped yet, so the first notice must open inside PushNotice while the other
  // two wait.
  EXPECT_TRUE(panel->IsBusy());
  EXPECT_TRUE(panel->IsVisible());
  EXPECT_EQ(Title(), "first");
  EXPECT_EQ(static_cast<vx::ui::Text*>(panel->FindChildRecursive("MessageContent_2"))->GetString(),
            "about first");

  for (const char* next : {"second", "third"}) {
    driver_.Step(30);  // the box has opened
    const std::string shown = Title();
    Press("MessageY_Y");
    EXPECT_TRUE(panel->IsClosing());
    bool hidden = false;
    StepUntilChanged(shown, hidden);
    EXPECT_EQ(Title(), next);
    EXPECT_FALSE(hidden);
    EXPECT_TRUE(panel->IsBusy());
  }
  driver_.Step(30);
  Press("MessageY_Y");
  driver_.Step(30);
  EXPECT_FALSE(panel->IsBusy());
  EXPECT_FALSE(panel->IsVisible());
  EXPECT_FALSE(notices->HasCommonNotice());
}

TEST_F(Notify, ButtonLayoutsShowTheirPartsAndLayoutFourCannotBeClosed) {
  struct Case {
    int showType;
    bool y, yn, yn2, yButton;
  };
  // The order of the rows matters: the yes/no rows expect the button of the first group visible
  // only because the OK row showed it before them, and the row that hides it comes last.
  const Case cases[] = {{eNotifyShowOK, true, false, false, true},
                        {eNotifyShowYesNo, false, true, false, true},
                        {eNotifyShowYesNo2, false, false, true, true},
                        {eNotifyShowNone, true, false, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.showType);
    panel->SetShowType(c.showType);
    EXPECT_EQ(panel->FindChildRecursive("MessageY")->IsVisible(), c.y);
    EXPECT_EQ(panel->FindChildRecursive("MessageYN")->IsVisible(), c.yn);
    EXPECT_EQ(panel->FindChildRecursive("MessageYN_2")->IsVisible(), c.yn2);
    EXPECT_EQ(ButtonNamed("MessageY_Y")->IsVisible(), c.yButton);  // 2 and 3 leave it as it was
  }

  notices->PushNotice(Notice("stuck", eNotifyShowNone));
  driver_.Step(30);
  Press("MessageY_Y");  // hidden: the press finds nothing
  driver_.Step(60);
  EXPECT_TRUE(panel->IsVisible());
  EXPECT_FALSE(panel->IsClosing());
  EXPECT_EQ(Title(), "stuck");
}

TEST_F(Notify, ButtonsRunTheirActionWithTheDataAndANoWithoutActionOnlyCloses) {
  std::vector<std::string> ran;
  int data = 42;
  NoticeData ask = Notice("ask", eNotifyShowYesNo);
  ask.yesAction_ = [&](void* d) { ran.push_back("yes " + std::to_string(*static_cast<int*>(d))); };
  // Only the address travels with the notice, so the integer must outlive both presses. The action
  // reads 42 through it and records "yes 42".
  ask.data_ = &data;
  notices->PushNotice(ask);
  // Two copies are needed because each press closes one box: the first copy is answered with no,
  // the second with yes.
  notices->PushNotice(ask);
  driver_.Step(30);
  Press("MessageYN_N");  // tag 1, no action: closes and runs nothing
  EXPECT_TRUE(ran.empty());
  EXPECT_TRUE(panel->IsClosing());
  Press("MessageYN_Y");  // presses while closing are ignored
  EXPECT_TRUE(ran.empty());
  driver_.Step(30);
  Press("MessageYN_Y");
  EXPECT_EQ(ran, (std::vector<std::string>{"yes 42"}));
  EXPECT_EQ(ButtonNamed("MessageYN_N")->GetTag(), 1);
  EXPECT_EQ(ButtonNamed("MessageYN_2_Y")->GetTag(), 0);
}

// On the desktop the open box takes the keys: the arrows move the focus between its buttons (the
// focused one enlarged), Enter presses the focused one, yes until moved, and Escape presses no
// (an OK box has only its yes, which both press). With no box open the keys are left alone.
TEST_F(Notify, KeysMoveTheFocusAndAnswerTheOpenBox) {
  auto press = [&](vx::Key key) {
    vx::KeyPress event{key};
    vx::Director::Get().GetEventDispatcher().DispatchCustomEvent(vx::kKeyEventName, &event);
    driver_.Step(30);
    return event.taken;
  };
  EXPECT_FALSE(press(vx::Key::kEnter));
  EXPECT_FALSE(press(vx::Key::kLeft));

  // The keys toward each button as the player sees them, left and right in the box.
  const bool noOnLeft =
      ButtonNamed("MessageYN_N")->GetPosition().x < ButtonNamed("MessageYN_Y")->GetPosition().x;
  const vx::Key toNo = noOnLeft ? vx::Key::kLeft : vx::Key::kRight;
  const vx::Key toYes = noOnLeft ? vx::Key::kRight : vx::Key::kLeft;
  const vx::Key upOrDownToNo = noOnLeft ? vx::Key::kUp : vx::Key::kDown;
  using K = vx::Key;
  struct {
    int layout;
    std::vector<vx::Key> keys;
    const char* answer;
  } cases[] = {
      {eNotifyShowYesNo, {K::kEnter}, "yes"},
      {eNotifyShowYesNo, {K::kEscape}, "no"},
      {eNotifyShowYesNo, {toNo, K::kEnter}, "no"},
      {eNotifyShowYesNo, {toNo, toNo, K::kEnter}, "no"},  // the focus stops at the edge
      {eNotifyShowYesNo, {toNo, toYes, K::kEnter}, "yes"},
      {eNotifyShowYesNo, {upOrDownToNo, K::kEnter}, "no"},
      {eNotifyShowYesNo, {toYes, K::kEscape}, "no"},
      {eNotifyShowYesNo2, {K::kEnter}, "yes"},  // the last box's focus is not kept
      {eNotifyShowYesNo2, {toNo, K::kEnter}, "no"},
      {eNotifyShowOK, {toNo, K::kEnter}, "yes"},
      {eNotifyShowOK, {K::kEscape}, "yes"},
  };
  for (const auto& c : cases) {
    std::string ran;
    NoticeData ask = Notice("ask", c.layout);
    ask.yesAction_ = [&](void*) { ran = "yes"; };
    ask.noAction_ = [&](void*) { ran = "no"; };
    notices->PushNotice(ask);
    driver_.Step(30);
    const std::string row = c.layout == eNotifyShowYesNo2 ? "MessageYN_2_" : "MessageYN_";
    for (vx::Key key : c.keys) {
      if (key == K::kEnter || key == K::kEscape) {
        // The enlarged button is the one Enter is about to press.
        if (c.layout != eNotifyShowOK) {
          const bool onNo = panel->IsNoFocused();
          const float yes = ButtonNamed((row + "Y").c_str())->GetScale();
          const float no = ButtonNamed((row + "N").c_str())->GetScale();
          EXPECT_TRUE(onNo ? no > yes : yes >= no) << c.answer << " layout " << c.layout;
        }
      }
      EXPECT_TRUE(press(key)) << "layout " << c.layout;
    }
    EXPECT_EQ(ran, c.answer) << "layout " << c.layout << ", " << c.keys.size() << " keys";
    EXPECT_FALSE(panel->IsBusy()) << c.layout;
  }
}

TEST_F(Notify, NextNoticeCommandWhileOpenChangesNothing) {
  notices->PushNotice(Notice("open"));
  driver_.Step(5);
  notices->PushNotice(Notice("waiting"));
  EXPECT_TRUE(MySingleton<MyUIMgr>::GetInstance()->RunUI(eUINotify, eUIRunNextNotice));
  EXPECT_EQ(Title(), "open");
  // Showing "open" took it off the queue, so only "waiting" is counted.
  EXPECT_EQ(notices->CommonNoticeCount(), 1u);
  // Capturing starts here so that the error can only come from the refused eUIRunShow command.
  LogCapture log;
  EXPECT_FALSE(MySingleton<MyUIMgr>::GetInstance()->RunUI(eUINotify, eUIRunShow));
  EXPECT_TRUE(log.Contains("[Error] Error Common! UIIndex = 0, Common = 0"));
}

TEST_F(Notify, AnUnknownButtonLayoutIsReportedByAnErrorNoticeThatWaitsItsTurn) {
  MySingleton<MyNotifyDataMgr>::GetInstance()->InitData();  // the error notice's template
  LogCapture log;
  // 9 matches none of the known layouts. The error notice is raised while "odd" is being shown, so
  // it has to queue behind it.
  notices->PushNotice(Notice("odd", 9));
  EXPECT_TRUE(log.Contains("UINotify::SetShowType unhandle 9"));
  EXPECT_EQ(Title(), "odd");  // shown with the layout it had
  driver_.Step(30);
  Press("MessageY_Y");
  driver_.Step(20);
  EXPECT_EQ(Title(), "Error");
  EXPECT_TRUE(panel->IsVisible());
}

TEST_F(Notify, AnActionThatTakesThePanelDownIsSafe) {
  NoticeData leave = Notice("leave");
  leave.yesAction_ = [&](void*) {
    // The action is called from the panel's own button handling, so the panel leaves the scene
    // while its code is still running. The fixture's destructor unregisters the index a second
    // time.
    MySingleton<MyUIMgr>::GetInstance()->UnregisterUI(eUINotify);
    panel->RemoveFromParent();  // as a scene change would
  };
  notices->PushNotice(leave);
  driver_.Step(30);
  Press("MessageY_Y");
  driver_.Step(60);
  EXPECT_EQ(scene->GetChildrenCount(), 0u);
}

TEST_F(Notify, AMissingLayoutLogsAndTheBoxStillTakesNotices) {
  // This replaces the search paths, where the fixture only added one, so the layout can no longer
  // be found.
  vx::FileUtils::Get().SetSearchPaths({VX_TEST_FIXTURES "/core"});
  LogCapture log;
  UINotify* bare = UINotify::create();
  EXPECT_TRUE(log.Contains("UI/Message.csb not found"));
  EXPECT_TRUE(log.Contains("UIBase::FindWidget Message_UI is missing"));
  scene->AddChild(bare);
  // The index already belongs to the fixture's panel; after this the notice goes to the bare one.
  MySingleton<MyUIMgr>::GetInstance()->RegisterUI(eUINotify, bare);
  notices->PushNotice(Notice("anyway"));
  EXPECT_TRUE(bare->IsBusy());
  EXPECT_TRUE(bare->IsVisible());
}

}  // namespace
