// MatchFixture.
#include "screens/match/MatchFixture.h"

#include "Base/MySingleton.h"
#include "Engine/scene/Director.h"
#include "PreMgr/MySceneMgr.h"
#include "PreMgr/MyUIMgr.h"
#include "Scene/BattleScene.h"
#include "Scene/WaitScene.h"
#include "UI/UIGame.h"
#include "UI/UILevel.h"
#include "UI/UIMatch.h"
#include "UI/UIResult.h"

// dir_ is declared before setup_, so the temporary directory exists before the setup runs and
// outlives it.
MatchFixture::MatchFixture(const std::string& tables) : dir_(true), setup_(tables) {
  // Drops what was recorded during setup, so a test's first TakeSounds() starts from here.
  TakeSounds();
}

MatchFixture::~MatchFixture() = default;

void MatchFixture::OpenHome() {
  // Set before the scene is created, so the stage list is already open when a test taps a stage
  // box.
  WaitScene::SetShowStagesOnEnter(true);
  vx::Director::Get().RunWithScene(WaitScene::CreateScene());
  driver_.Step(2);
}

void MatchFixture::Tap(vx::Node* widget) {
  // A failed assertion leaves only Tap: the test is marked failed but its caller runs on.
  ASSERT_NE(widget, nullptr);
  driver_.TapNode(*widget);
  driver_.Step(1);
}

void MatchFixture::TouchSide(bool left) {
  // A quarter of the view in from either side, whatever the window's size.
  const vx::Size view = vx::Director::Get().GetVisibleSize();
  // A view 800 wide gives x = 200 for left and 600 for right.
  const vx::Vec2 point(view.width * (left ? 0.25f : 0.75f), view.height * 0.35f);
  driver_.TouchBegin(3, point);
  driver_.Step(1);
  // No frame follows the release, so callers can check the touch's immediate effect before game
  // time moves on.
  driver_.TouchEnd(3, point);
}

BattleScene* MatchFixture::Battle() const {
  // Null while the scene manager's node is not a BattleScene, so tests poll this before using it.
  return dynamic_cast<BattleScene*>(MySingleton<MySceneMgr>::GetInstance()->GetChange().node);
}
UILevel* MatchFixture::Level() const {
  return dynamic_cast<UILevel*>(MySingleton<MyUIMgr>::GetInstance()->GetUI(eUILevel));
}
UIMatch* MatchFixture::Match() const {
  return dynamic_cast<UIMatch*>(MySingleton<MyUIMgr>::GetInstance()->GetUI(eUIMatch));
}
UIResult* MatchFixture::Result() const {
  return dynamic_cast<UIResult*>(MySingleton<MyUIMgr>::GetInstance()->GetUI(eUIResult));
}
UIGame* MatchFixture::Game() const {
  return dynamic_cast<UIGame*>(MySingleton<MyUIMgr>::GetInstance()->GetUI(eUIGame));
}
