// Stepping while playing, and touches reduced to left / right / none.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "Base/MySingleton.h"
#include "Base/Receivers.h"
#include "PreMgr/MyControlMgr.h"
#include "PreMgr/MyGameStateMgr.h"
#include "PreMgr/MyTimeMgr.h"
#include "support/game/CoreFixture.h"

namespace {

// Stand-alone Stepable whose return value decides its own fate: true keeps it registered, false
// takes it out of the time manager.
struct Counter : Stepable {
  int steps = 0;
  int stepsLeft = -1;  // -1: forever
  std::function<void()> during;
  bool Step(float) override {
    ++steps;
    if (during) during();
    // At -1 the first test short-circuits, so the counter is never decremented. At 1, the
    // decrement gives 0, 0 > 0 is false, and the entry leaves after that single step.
    return stepsLeft < 0 || --stepsLeft > 0;
  }
};

using TimeMgr = CoreFixture;

TEST_F(TimeMgr, StepsOnlyWhilePlaying) {
  MyTimeMgr* time = MySingleton<MyTimeMgr>::GetInstance();
  MyGameStateMgr* states = MySingleton<MyGameStateMgr>::GetInstance();
  Counter c;
  time->RegistTimeUpdate(&c);
  driver_.Step(3);
  EXPECT_EQ(c.steps, 0);
  states->ChangGameState(eGameStateStart);  // 3 then 4
  driver_.Step(3);
  EXPECT_EQ(c.steps, 3);
  states->ChangGameState(eGameStateEnd);
  driver_.Step(3);
  EXPECT_EQ(c.steps, 3);
  states->ChangGameState(eGameStateIdle);  // drops every entry
  EXPECT_EQ(time->StepableCount(), 0u);
}

TEST_F(TimeMgr, PassRules) {
  MyTimeMgr* time = MySingleton<MyTimeMgr>::GetInstance();
  MySingleton<MyGameStateMgr>::GetInstance()->ChangGameState(eGameStateStart);
  Counter appended, leaving, spawner, removedOther;
  leaving.stepsLeft = 1;  // leaves by returning false
  // Runs inside Step, after steps has been raised, so the first call sees 1. That test keeps a
  // further step from registering the same entry twice.
  spawner.during = [&] {
    if (spawner.steps == 1) time->RegistTimeUpdate(&appended);  // stepped in this same pass
    time->UnregistTimeUpdate(&removedOther);                    // an unrelated entry
    time->UnregistTimeUpdate(&spawner);                         // even itself: the walk survives
  };
  time->RegistTimeUpdate(&leaving);
  time->RegistTimeUpdate(&spawner);
  time->RegistTimeUpdate(&removedOther);
  // One pass: leaving steps and drops out, spawner steps, appends one entry and removes two, then
  // appended steps. Only appended remains, hence the count of 1.
  time->Tick(1.0f / 60);
  EXPECT_EQ(leaving.steps, 1);
  EXPECT_EQ(spawner.steps, 1);
  EXPECT_EQ(appended.steps, 1);
  EXPECT_EQ(removedOther.steps, 0);
  EXPECT_EQ(time->StepableCount(), 1u);
  // A zero or negative delta steps nobody, so appended stays at 1.
  time->Tick(0);
  time->Tick(-1);
  EXPECT_EQ(appended.steps, 1);
}

// Copies the int32_t behind the event's user data at once and keeps every event in order, so a
// repeated or missing event makes the list comparison fail.
struct ControlRecorder : RecvControlUpdate {
  std::vector<int> controls;
  void OnEventControlUpdate(vx::EventCustom* e) override {
    controls.push_back(*static_cast<int32_t*>(e->GetUserData()));
  }
};

struct ControlMgr : CoreFixture {
  // The recorder registers before play starts. Entering the playing state is expected to add
  // nothing, since the lists below begin with the first touch.
  ControlMgr() {
    recorder.RegistEventControlUpdate();
    MySingleton<MyGameStateMgr>::GetInstance()->ChangGameState(eGameStateStart);
  }
  ControlRecorder recorder;
  const vx::Vec2 left{100, 500}, right{500, 500};
};

// Finger 2 overrides finger 1, lifting it gives control back to finger 1, and lifting that one
// reports none: four events for four touches.
TEST_F(ControlMgr, TwoFingersNewestWinsAndLiftingFallsBack) {
  driver_.TouchBegin(1, left);
  driver_.TouchBegin(2, right);
  driver_.TouchEnd(2, right);
  driver_.TouchEnd(1, left);
  EXPECT_EQ(recorder.controls, (std::vector<int>{eControlLeft, eControlRight, eControlLeft, eControlNone}));
}

// Finger 2 is tracked even though its start at x 200 raises no event, which is why its later move
// to x 500 does.
TEST_F(ControlMgr, ThirdFingerAndSameSideFingersChangeNothing) {
  driver_.TouchBegin(1, left);
  driver_.TouchBegin(2, {200, 300});  // same side: no second event
  driver_.TouchBegin(3, right);       // a third finger is ignored
  driver_.TouchMove(3, {600, 100});
  EXPECT_EQ(recorder.controls, (std::vector<int>{eControlLeft}));
  driver_.TouchMove(2, right);  // moving a tracked finger across the middle counts
  EXPECT_EQ(recorder.controls, (std::vector<int>{eControlLeft, eControlRight}));
}

// Starting on the right makes the move to x 320 visible as a change; a touch that started on the
// left would raise no second event.
TEST_F(ControlMgr, ExactMiddleIsLeft) {
  driver_.TouchBegin(1, {500, 10});
  driver_.TouchMove(1, {320, 10});
  EXPECT_EQ(recorder.controls, (std::vector<int>{eControlRight, eControlLeft}));
}

TEST_F(ControlMgr, TouchesAreIgnoredOutsideThePlayingState) {
  MySingleton<MyGameStateMgr>::GetInstance()->ChangGameState(eGameStateEnd);
  EXPECT_FALSE(MySingleton<MyControlMgr>::GetInstance()->IsListening());
  driver_.TouchBegin(1, left);
  EXPECT_TRUE(recorder.controls.empty());
}

// The cancel itself raises no event. Finger 3 lands on the left at x 150 but finds both places
// taken, so right stays the last control until the state change resets it.
TEST_F(ControlMgr, CancelledTouchStaysTrackedUntilTheStateChanges) {
  driver_.TouchBegin(1, left);
  driver_.TouchCancel(1, left);
  driver_.TouchBegin(2, right);
  driver_.TouchBegin(3, {150, 40});  // two tracked (the cancelled one and finger 2): ignored
  EXPECT_EQ(recorder.controls, (std::vector<int>{eControlLeft, eControlRight}));
  MySingleton<MyGameStateMgr>::GetInstance()->ChangGameState(eGameStateEnd);
  EXPECT_EQ(MySingleton<MyControlMgr>::GetInstance()->GetControl(), eControlNone);
}

}  // namespace
