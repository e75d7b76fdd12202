// Scene replacement order, fades, actions on stage, the frame loop and touches.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/event/EventDispatcher.h"
#include "Engine/scene/Action.h"
#include "Engine/scene/Director.h"
#include "Engine/scene/Scene.h"
#include "Engine/testing/HeadlessDriver.h"

namespace {

// Runs the Director singleton frame by frame through a HeadlessDriver and checks what each frame
// leaves behind. Scenes write their init, enter and exit into this shared journal, so a test can
// compare the whole order of events at once. The journal and the Director both outlive a test: the
// fixture clears the one before the test and resets the other after it. Requests such as
// ReplaceScene are followed by steps, since scenes change as frames run.
std::vector<std::string> journal;

class JournalScene : public vx::Scene {
 public:
  explicit JournalScene(std::string name) : name_(std::move(name)) {}
  bool Init() override {
    journal.push_back(name_ + ".init");
    return vx::Scene::Init();
  }
  // Enter is noted after the base class has run and exit before it, so both entries fall while the
  // base class has the scene on stage.
  void OnEnter() override {
    vx::Scene::OnEnter();
    journal.push_back(name_ + ".enter");
  }
  void OnExit() override {
    journal.push_back(name_ + ".exit");
    vx::Scene::OnExit();
  }

 private:
  std::string name_;
};

struct DirectorFixture : ::testing::Test {
  vx::HeadlessDriver driver;
  vx::Director& director = vx::Director::Get();
  DirectorFixture() {
    journal.clear();
    director.SetView(vx::View::CreateWithTitle("test"));
  }
  // The destructor body runs before members are destroyed, so the Director is reset while the
  // driver still exists.
  ~DirectorFixture() override { director.Reset(); }
};

TEST_F(DirectorFixture, NewSceneIsBuiltBeforeTheOldOneExitsAndEntersAfter) {
  // CreateNode runs Init itself, so "logo.init" is written before the Director receives the scene.
  director.RunWithScene(vx::CreateNode<JournalScene>("logo"));
  driver.Step();
  director.ReplaceScene(vx::CreateNode<JournalScene>("loading"));
  driver.Step();
  EXPECT_EQ(journal, (std::vector<std::string>{"logo.init", "logo.enter", "loading.init", "logo.exit",
                                               "loading.enter"}));
}

TEST_F(DirectorFixture, FadeKeepsTheOldSceneUntilTheMidpoint) {
  director.RunWithScene(vx::CreateNode<JournalScene>("home"));
  driver.Step();
  director.ReplaceScene(vx::CreateNode<JournalScene>("battle"), 1.0f);
  // Ten frames stay short of the midpoint at 0.5 seconds: the new scene is built, but the old one
  // has not exited.
  driver.Step(10);
  EXPECT_EQ(journal.back(), "battle.init");
  EXPECT_GT(director.GetFadeOpacity(), 0);
  driver.StepSeconds(0.5f);
  EXPECT_EQ(journal, (std::vector<std::string>{"home.init", "home.enter", "battle.init", "home.exit",
                                               "battle.enter"}));
  // The steps now add up to more than the full second, so the fade is over.
  driver.StepSeconds(0.6f);
  EXPECT_EQ(director.GetFadeOpacity(), 0);
  EXPECT_EQ(director.GetSceneToDraw(), director.GetRunningScene());
  // Still five entries: the end of the fade must not enter or exit a scene a second time.
  EXPECT_EQ(journal.size(), 5u);
}

// A scene asked for while a fade is still under way (a stage pressed as home fades in, answered
// at once) follows when that fade ends; it is never undone by the older fade finishing.
TEST_F(DirectorFixture, ASceneAskedForDuringAFadeFollowsItAndIsNotLost) {
  director.RunWithScene(vx::CreateNode<JournalScene>("battle"));
  driver.Step();
  director.ReplaceScene(vx::CreateNode<JournalScene>("home"), 1.0f);
  // 0.7 seconds is past the midpoint at 0.5, with about 0.3 of the fade left.
  driver.StepSeconds(0.7f);  // home is on stage, the fade not over
  auto* next = vx::CreateNode<JournalScene>("battle2");
  director.ReplaceScene(next, 1.0f);
  // Long enough for the rest of the first fade and the whole second one, about 1.3 seconds
  // together.
  driver.StepSeconds(3.0f);
  EXPECT_EQ(director.GetRunningScene(), next);
  EXPECT_EQ(director.GetSceneToDraw(), next);
  EXPECT_EQ(journal, (std::vector<std::string>{"battle.init", "battle.enter", "home.init", "battle.exit",
                                               "home.enter", "battle2.init", "home.exit", "battle2.enter"}));
}

TEST_F(DirectorFixture, LogoSequenceTakesItsDurationAndRunsTheCallOnce) {
  auto* scene = vx::Scene::Create();
  auto* node = vx::Node::Create();
  scene->AddChild(node);
  director.RunWithScene(scene);
  driver.Step();
  node->SetOpacity(0);
  int calls = 0;
  auto* fade = vx::FadeIn::Create(1);
  // Three steps of one second each, then the call: opacity rises until 1, holds until 2 and falls
  // until 3.
  node->RunAction(vx::Sequence::Create(
      {fade, vx::DelayTime::Create(1), fade->Reverse(), vx::CallFunc::Create([&] { ++calls; })}));
  driver.StepSeconds(1.0f);
  EXPECT_EQ(node->GetOpacity(), 255);
  // The total is now 2.5 seconds, halfway through the falling fade, hence about 128.
  driver.StepSeconds(1.5f);
  EXPECT_NEAR(node->GetOpacity(), 128, 3);
  EXPECT_EQ(calls, 0);
  driver.StepSeconds(0.5f);
  EXPECT_EQ(node->GetOpacity(), 0);
  EXPECT_EQ(calls, 1);
  // Further frames must not run the finished sequence again.
  driver.Step(5);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(node->GetNumberOfRunningActions(), 0u);
}

TEST_F(DirectorFixture, ActionsAndTimersWaitUntilTheNodeIsOnStage) {
  auto* scene = vx::Scene::Create();
  director.RunWithScene(scene);
  driver.Step();
  // The node has no parent for the first three frames, so this reference keeps it alive until
  // AddChild.
  vx::RefPtr<vx::Node> node(vx::Node::Create());
  int fired = 0;
  // With a delay of 0 the timer would be due on the next frame if the node were on stage.
  node->ScheduleOnce([&](float) { ++fired; }, 0, "k");
  driver.Step(3);
  EXPECT_EQ(fired, 0);
  scene->AddChild(node.get());
  // The waiting timer is kept, not dropped, and fires once although three frames run.
  driver.Step(3);
  EXPECT_EQ(fired, 1);
}

TEST_F(DirectorFixture, StoppedAnimationSkipsFramesEntirely) {
  auto* scene = vx::Scene::Create();
  director.RunWithScene(scene);
  int updates = 0;
  scene->Schedule([&](float) { ++updates; }, 0, "count");
  // The first frame adds nothing and the second adds one. The 30 stopped frames add nothing and
  // are not made up for later, so the last step brings the total to 2.
  driver.Step(2);
  director.StopAnimation();
  driver.Step(30);
  director.StartAnimation();
  driver.Step(1);
  EXPECT_EQ(updates, 2);  // the frame that entered the scene ran timers before it was on stage
}

TEST_F(DirectorFixture, EndReleasesTheSceneAndStopsTheLoop) {
  director.RunWithScene(vx::CreateNode<JournalScene>("only"));
  driver.Step();
  director.End();
  // Step returns the number of frames that ran. End takes effect within the next frame, so one of
  // the ten runs and the loop stops.
  EXPECT_EQ(driver.Step(10), 1);
  EXPECT_TRUE(director.HasEnded());
  EXPECT_EQ(director.GetRunningScene(), nullptr);
  EXPECT_EQ(journal.back(), "only.exit");
}

TEST_F(DirectorFixture, TouchesArriveInViewPointsOnALetterboxedView) {
  director.SetView(std::make_unique<vx::View>("t", vx::Size(1000, 1136)));
  // Showing the whole design gives a scale of min(1000 / 640, 1136 / 1136) = 1, leaving 360 spare
  // pixels across, 180 on each side.
  director.GetView()->SetDesignResolutionSize(640, 1136, vx::ResolutionPolicy::kShowAll);
  std::vector<vx::Vec2> began;
  auto* listener = vx::EventListenerTouchAllAtOnce::Create();
  listener->onTouchesBegan = [&](const std::vector<vx::Touch*>& touches) {
    for (auto* t : touches) began.push_back(t->GetLocation());
  };
  director.GetEventDispatcher().AddEventListenerWithFixedPriority(listener, 10);
  // The design area sits 180 px from the left edge; the frame's y axis points down.
  director.GetView()->HandleTouches(vx::TouchPhase::kBegan, {{1, 180 + 320, 1136 - 100}});
  ASSERT_EQ(began.size(), 1u);
  // Frame x 500 less the 180-pixel bar is 320. Frame y 1036, counted from the top, is 100 from the
  // bottom.
  EXPECT_FLOAT_EQ(began[0].x, 320);
  EXPECT_FLOAT_EQ(began[0].y, 100);
}

}  // namespace
