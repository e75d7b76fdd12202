// Timelines: frame ranges, once and looping, the last-frame callback, pausing on a frame and
// the key-framed properties.
#include <gtest/gtest.h>

#include "Engine/base/Log.h"
#include "Engine/ui/ImageView.h"
#include "Engine/ui/LayoutReader.h"
#include "Engine/ui/TimelineCache.h"
#include "UiFixture.h"

namespace {

using namespace vx::ui;

struct Timelines : UiFixture {
  Timelines() {
    root = LayoutReader::CreateNode("UI/Anim.csb");
    scene->AddChild(root);
    box = static_cast<ImageView*>(root->FindChildRecursive("Anim_Box"));
    timeline = TimelineCache::Get().CreateAction("UI/Anim.csb");
    timeline->SetLastFrameCallFunc([this] { ++ends; });
    root->RunAction(timeline);
  }
  vx::Node* root = nullptr;
  ImageView* box = nullptr;
  ActionTimeline* timeline = nullptr;
  int ends = 0;
};

TEST_F(Timelines, OncePlaysItsRangeAndCallsBackExactlyOnce) {
  timeline->Play("Move", false);
  EXPECT_EQ(box->GetPosition(), vx::Vec2(0, 0));  // the first frame shows at once
  driver.Step(5);
  EXPECT_EQ(timeline->GetCurrentFrame(), 5);
  EXPECT_FLOAT_EQ(box->GetPosition().x, 50);
  EXPECT_FLOAT_EQ(box->GetPosition().y, 25);
  EXPECT_FLOAT_EQ(box->GetScaleX(), 1);  // a step key frame holds until the next
  EXPECT_FLOAT_EQ(root->GetRotation(), 45);
  EXPECT_EQ(ends, 0);
  driver.Step(5);
  EXPECT_EQ(timeline->GetCurrentFrame(), 10);
  EXPECT_EQ(ends, 1);
  EXPECT_FALSE(timeline->IsPlaying());
  EXPECT_EQ(box->GetScaleY(), 3);
  driver.Step(60);
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(timeline->GetCurrentFrame(), 10);  // stays on its last frame

  timeline->Play("Move", false);  // every play calls back once more
  driver.Step(20);
  EXPECT_EQ(ends, 2);
}

TEST_F(Timelines, LoopCallsBackAtTheEndOfEveryRound) {
  timeline->Play("Blink", true);  // frames 20..24, five frames a round
  driver.Step(4);
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(timeline->GetCurrentFrame(), 24);
  driver.Step(1);
  EXPECT_EQ(timeline->GetCurrentFrame(), 20);
  driver.Step(5 * 3);
  EXPECT_EQ(ends, 4);
  EXPECT_TRUE(timeline->IsPlaying());
}

TEST_F(Timelines, GotoFrameAndPauseShowsThatFrameAndStays) {
  timeline->GotoFrameAndPause(22);
  EXPECT_FALSE(box->IsVisible());
  EXPECT_EQ(box->GetPicture(), "b.png");
  EXPECT_EQ(box->GetOpacity(), 100);  // halfway from 0 to 200
  driver.Step(30);
  EXPECT_EQ(timeline->GetCurrentFrame(), 22);
  EXPECT_EQ(ends, 0);
  timeline->GotoFrameAndPause(5);
  EXPECT_EQ(box->GetOpacity(), 205);  // eased in: a quarter of the way at half time
}

TEST_F(Timelines, ACallbackMayStartTheNextPlay) {
  std::vector<std::string> seen;
  timeline->SetLastFrameCallFunc([&] {
    seen.push_back(std::to_string(timeline->GetCurrentFrame()));
    if (seen.size() == 1) timeline->Play("Still", false);
  });
  timeline->Play("Move", false);
  driver.Step(30);
  // The one-frame "Still" ends at its first step after it started.
  EXPECT_EQ(seen, (std::vector<std::string>{"10", "30"}));
  EXPECT_EQ(box->GetPosition(), vx::Vec2(7, 7));
}

TEST_F(Timelines, PlayBeforeTheNodeIsOnStageStartsWhenItEnters) {
  vx::RefPtr<vx::Node> other(LayoutReader::CreateNode("UI/Anim.csb"));
  ActionTimeline* t = TimelineCache::Get().CreateAction("UI/Anim.csb");
  other->RunAction(t);
  t->Play("Move", false);
  driver.Step(20);
  EXPECT_EQ(t->GetCurrentFrame(), 0);
  scene->AddChild(other.get());
  driver.Step(10);
  EXPECT_EQ(t->GetCurrentFrame(), 10);
}

TEST_F(Timelines, UnknownAnimationsAndMissingFilesChangeNothing) {
  timeline->Play("Move", false);
  driver.Step(3);
  timeline->Play("Fly", false);
  driver.Step(1);
  EXPECT_EQ(timeline->GetCurrentFrame(), 4);  // the running play goes on

  ActionTimeline* none = TimelineCache::Get().CreateAction("UI/Missing.csb");
  ASSERT_NE(none, nullptr);
  root->RunAction(none);
  none->Play("Move", true);
  none->GotoFrameAndPause(3);
  driver.Step(3);
  EXPECT_FALSE(none->IsAnimationInfoExists("Move"));
}

TEST_F(Timelines, ATimelineDoesNotKeepItsOwnNodeAlive) {
  // The file's tracks name the node the timeline runs on ("Anim_Root") and nodes under it.
  vx::Node* other = LayoutReader::CreateNode("UI/Anim.csb");
  vx::RefPtr<vx::Node> watch(other);
  other->RunAction(TimelineCache::Get().CreateAction("UI/Anim.csb"));
  vx::AutoreleasePool::Current().Drain();
  EXPECT_EQ(other->ReferenceCount(), 1u);  // only the test holds it: dropping it frees it
}

TEST_F(Timelines, StoppingTheNodesActionsEndsTheAnimation) {
  timeline->Play("Move", true);
  driver.Step(2);
  root->StopAllActions();
  driver.Step(5);
  EXPECT_FLOAT_EQ(box->GetPosition().x, 20);
  EXPECT_EQ(ends, 0);
}

}  // namespace
