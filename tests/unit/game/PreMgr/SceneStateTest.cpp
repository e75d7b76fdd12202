// Scene announcements, game-state changes and their re-entrancy guards.
#include <gtest/gtest.h>

#include <vector>

#include "Base/MyEvent.h"
#include "Base/MySingleton.h"
#include "Base/Receivers.h"
#include "Engine/scene/Scene.h"
#include "PreMgr/MyGameStateMgr.h"
#include "PreMgr/MySceneMgr.h"
#include "support/game/CoreFixture.h"

namespace {

// The recorders copy every announcement they receive and can then run a hook, which lets a test
// call back into the manager while it is still announcing. The tests check the order of the
// announcements, how a scene change resets the game state, and that such nested calls are dropped.
// A recorder hears nothing until its Regist method has been called, so hooks are set before that.
struct StateRecorder : RecvGameStateChange {
  std::vector<int> states;
  std::function<void()> during;
  void OnEventGameStateChange(vx::EventCustom* e) override {
    // The value is copied out because the pointer belongs to the sender.
    states.push_back(*static_cast<int32_t*>(e->GetUserData()));
    if (during) during();
  }
};

struct SceneRecorder : RecvSceneChange {
  std::vector<SceneChangeData> changes;
  std::function<void()> during;
  void OnEventSceneChange(vx::EventCustom* e) override {
    changes.push_back(*static_cast<SceneChangeData*>(e->GetUserData()));
    if (during) during();
  }
};

using SceneState = CoreFixture;

TEST_F(SceneState, StartStatePassesStraightOnToPlay) {
  StateRecorder recorder;
  recorder.RegistEventGameStateChange();
  MyGameStateMgr* states = MySingleton<MyGameStateMgr>::GetInstance();
  states->ChangGameState(eGameStateIntro);
  states->ChangGameState(eGameStateStart);
  // Intro announces 2; the start state announces 3 and then moves on by itself to 4, all within
  // the one call.
  EXPECT_EQ(recorder.states, (std::vector<int>{2, 3, 4}));
  EXPECT_EQ(states->GetGameState(), eGameStatePlay);
  states->ChangGameState(eGameStatePlay);  // the current state: nothing announced
  EXPECT_EQ(recorder.states.size(), 3u);
}

TEST_F(SceneState, StateChangeFromInsideAnAnnouncementIsIgnored) {
  StateRecorder recorder;
  MyGameStateMgr* states = MySingleton<MyGameStateMgr>::GetInstance();
  recorder.during = [&] { states->ChangGameState(eGameStateEnd); };
  recorder.RegistEventGameStateChange();
  states->ChangGameState(eGameStateIntro);
  EXPECT_EQ(recorder.states, (std::vector<int>{2}));
  // The nested request is not queued for later either: the state is still intro once the outer
  // call has returned.
  EXPECT_EQ(states->GetGameState(), eGameStateIntro);
}

TEST_F(SceneState, SceneChangesAnnounceBothPhasesAndResetTheState) {
  SceneRecorder scenes;
  scenes.RegistEventSceneChange();
  MySceneMgr* mgr = MySingleton<MySceneMgr>::GetInstance();
  MyGameStateMgr* states = MySingleton<MyGameStateMgr>::GetInstance();
  // The managers are handed plain pointers, so these references keep the layers alive for the
  // whole test.
  vx::RefPtr<vx::Layer> home(vx::Layer::Create()), battle(vx::Layer::Create());
  mgr->InitScene(eSceneWait, home.get());
  mgr->EnterScene();
  // The state must leave idle first, or the reset below could not be seen.
  states->ChangGameState(eGameStateEnd);
  mgr->InitScene(eSceneBattle, battle.get());
  EXPECT_EQ(states->GetGameState(), eGameStateIdle);  // phase 0 puts the game back to idle
  // The first scene gives phase 0 and then phase 1, and the second scene has only reached phase 0.
  ASSERT_EQ(scenes.changes.size(), 3u);
  EXPECT_EQ(scenes.changes[1].phase, 1);
  EXPECT_EQ(scenes.changes[1].current, eSceneWait);
  EXPECT_EQ(scenes.changes[2].phase, 0);
  EXPECT_EQ(scenes.changes[2].previous, eSceneWait);
  EXPECT_EQ(scenes.changes[2].current, eSceneBattle);
  EXPECT_EQ(scenes.changes[2].node, battle.get());
}

TEST_F(SceneState, SceneChangeFromInsideAnAnnouncementIsIgnored) {
  SceneRecorder scenes;
  MySceneMgr* mgr = MySingleton<MySceneMgr>::GetInstance();
  vx::RefPtr<vx::Layer> a(vx::Layer::Create()), b(vx::Layer::Create());
  scenes.during = [&] {
    // Without the guard this call would announce again, run the hook again and never end.
    mgr->InitScene(eSceneBattle, b.get());
    mgr->EnterScene();
  };
  scenes.RegistEventSceneChange();
  mgr->InitScene(eSceneWait, a.get());
  ASSERT_EQ(scenes.changes.size(), 1u);
  // The ignored calls also leave the current scene as the outer call set it.
  EXPECT_EQ(mgr->GetCurrentScene(), eSceneWait);
}

}  // namespace
