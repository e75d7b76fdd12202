// The UI manager's slots: a panel leaves its slot when it leaves the stage or is destroyed, even
// when something keeps it alive, and never frees a slot another panel has taken since.
#include <gtest/gtest.h>

#include "Base/MySingleton.h"
#include "Base/UIBase.h"
#include "Engine/base/Ref.h"
#include "Engine/scene/Node.h"
#include "PreMgr/MyUIMgr.h"
#include "support/game/CoreFixture.h"

namespace {

class Panel : public UIBase {
 public:
  static Panel* create() { return vx::CreateNode<Panel>(); }
};

using UIRegistry = CoreFixture;

TEST_F(UIRegistry, APanelLeavesItsSlotWhenItLeavesTheStageEvenIfKeptAlive) {
  MyUIMgr* ui = MySingleton<MyUIMgr>::GetInstance();
  vx::RefPtr<vx::Node> stage(vx::Node::Create());
  stage->OnEnter();
  vx::RefPtr<Panel> kept(Panel::create());  // as a pending action would keep it
  stage->AddChild(kept.get());
  ui->RegisterUI(eUIInfo, kept.get());
  ASSERT_EQ(ui->GetUI(eUIInfo), kept.get());
  stage->OnExit();  // its scene leaves
  EXPECT_EQ(ui->GetUI(eUIInfo), nullptr);
  EXPECT_FALSE(ui->RunUI(eUIInfo, eUIRunShow));
}

TEST_F(UIRegistry, ASlotTakenOverByAnotherPanelKeepsIt) {
  MyUIMgr* ui = MySingleton<MyUIMgr>::GetInstance();
  vx::RefPtr<vx::Node> leaving(vx::Node::Create());
  leaving->OnEnter();
  auto* old = Panel::create();
  leaving->AddChild(old);
  ui->RegisterUI(eUINotify, old);
  vx::RefPtr<Panel> incoming(Panel::create());  // the next scene's, registered before the old one exits
  ui->RegisterUI(eUINotify, incoming.get());
  leaving->OnExit();
  EXPECT_EQ(ui->GetUI(eUINotify), incoming.get());
  leaving->RemoveAllChildren();
  vx::AutoreleasePool::Current().Drain();  // the old panel is destroyed
  EXPECT_EQ(ui->GetUI(eUINotify), incoming.get());
  incoming.reset();  // destroyed without ever being on stage: its slot goes with it
  EXPECT_EQ(ui->GetUI(eUINotify), nullptr);
}

}  // namespace
