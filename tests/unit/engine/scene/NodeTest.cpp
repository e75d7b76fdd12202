// Child order, lookup, transforms, opacity and removal.
#include <gtest/gtest.h>

#include "Engine/scene/Director.h"
#include "Engine/scene/Node.h"

namespace {

TEST(Node, ChildrenOrderByZThenArrival) {
  vx::RefPtr<vx::Node> root(vx::Node::Create());
  vx::Node* a = vx::Node::Create();
  vx::Node* b = vx::Node::Create();
  vx::Node* c = vx::Node::Create();
  root->AddChild(a, 5, "a");
  root->AddChild(b, -1, "b");
  root->AddChild(c, 5, "c");
  const auto& kids = root->GetChildren();
  ASSERT_EQ(kids.size(), 3u);
  // The list itself is kept in z order, so b comes first although it was added second.
  EXPECT_EQ(kids[0], b);
  EXPECT_EQ(kids[1], a);
  EXPECT_EQ(kids[2], c);
  a->SetLocalZOrder(4);
  c->SetLocalZOrder(4);  // re-ordered later: counts as arriving after a
  EXPECT_EQ(root->GetChildren()[1], a);
  EXPECT_EQ(root->GetChildren()[2], c);
}

TEST(Node, RecursiveLookupAndBadCalls) {
  vx::RefPtr<vx::Node> root(vx::Node::Create());
  vx::Node* panel = vx::Node::Create();
  vx::Node* button = vx::Node::Create();
  panel->AddChild(button, 0, "MessageY_Y");
  root->AddChild(panel, 0, "Message_UI");
  EXPECT_EQ(root->FindChildRecursive("MessageY_Y"), button);
  // GetChildByName looks at direct children only, and the button is one level further down.
  EXPECT_EQ(root->GetChildByName("MessageY_Y"), nullptr);
  EXPECT_EQ(root->FindChildRecursive("missing"), nullptr);
  EXPECT_EQ(root->FindChildRecursive(""), nullptr);
  // Each of these four calls must be refused without changing the tree, which the counts below
  // confirm.
  root->AddChild(nullptr);
  panel->AddChild(root.get());  // would be a cycle
  root->AddChild(button);       // already has a parent
  root->RemoveChild(button);    // not a direct child
  EXPECT_EQ(panel->GetChildrenCount(), 1u);
  EXPECT_EQ(root->GetChildrenCount(), 1u);
}

TEST(Node, TransformsScaleRotateAndAnchor) {
  vx::RefPtr<vx::Node> root(vx::Node::Create());
  vx::Node* child = vx::Node::Create();
  root->AddChild(child);
  root->SetPosition(100, 50);
  root->SetScale(2);
  child->SetContentSize({10, 10});
  // With the anchor ignored, the position would place the node's corner instead of its anchor
  // point.
  child->SetIgnoreAnchorPointForPosition(false);
  child->SetAnchorPoint({0.5f, 0.5f});
  child->SetPosition(20, 20);
  // Local (5, 5) is the anchor, so it lies at (20, 20) in the parent. Doubled and moved by (100,
  // 50), that is (140, 90).
  const vx::Vec2 centre = child->ConvertToWorldSpace({5, 5});
  EXPECT_FLOAT_EQ(centre.x, 140);
  EXPECT_FLOAT_EQ(centre.y, 90);
  const vx::Vec2 back = child->ConvertToNodeSpace(centre);
  EXPECT_NEAR(back.x, 5, 1e-4);
  EXPECT_NEAR(back.y, 5, 1e-4);
  child->SetRotation(90);  // clockwise on screen
  // The rotation turns about the anchor. The point 5 to its right ends up 5 below it, which the
  // parent's scale makes 10: (140, 90 - 10).
  const vx::Vec2 right = child->ConvertToWorldSpace({10, 5});
  EXPECT_NEAR(right.x, 140, 1e-3);
  EXPECT_NEAR(right.y, 80, 1e-3);
}

TEST(Node, OpacityAndVisibilityCascade) {
  vx::RefPtr<vx::Node> root(vx::Node::Create());
  vx::Node* child = vx::Node::Create();
  root->AddChild(child);
  root->SetOpacity(128);
  child->SetOpacity(128);
  // 128 * 128 / 255 is 64.25, shown as 64.
  EXPECT_EQ(child->GetDisplayedOpacity(), 64);
  root->SetCascadeOpacityEnabled(false);
  EXPECT_EQ(child->GetDisplayedOpacity(), 128);
  root->SetVisible(false);
  // IsVisible reports the node's own flag, while IsVisibleInTree also counts its ancestors.
  EXPECT_TRUE(child->IsVisible());
  EXPECT_FALSE(child->IsVisibleInTree());
}

TEST(Node, RemovedChildIsReleasedAndStopsItsTimers) {
  vx::RefPtr<vx::Node> root(vx::Node::Create());
  vx::RefPtr<vx::Node> child(vx::Node::Create());
  root->AddChild(child.get());
  EXPECT_EQ(child->ReferenceCount(), 3u);  // the pool, the handle, the parent
  child->ScheduleOnce([](float) {}, 1, "k");
  // Only the parent's reference is dropped here. The handle keeps the child alive for the checks
  // that follow, and the pool's reference remains too.
  child->RemoveFromParent();
  EXPECT_EQ(child->GetParent(), nullptr);
  EXPECT_FALSE(child->IsScheduled("k"));
  EXPECT_EQ(child->ReferenceCount(), 2u);
}

}  // namespace
