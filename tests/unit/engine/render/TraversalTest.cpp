// Drawing the scene graph against the recording backend: order, visibility, opacity, clips,
// the design-to-window transform with letterboxing, and the fade overlay.
#include <gtest/gtest.h>

#include "Engine/render/null/NullRenderer.h"
#include "Engine/scene/Director.h"
#include "Engine/scene/Scene.h"
#include "Engine/scene/TransitionFade.h"
#include "support/RenderTestSupport.h"

namespace {

using vx::Color3B;
using vx::DrawCall;

// Each test builds nodes under scene_, runs frames through driver_ and then reads what null_
// recorded. The boxes get different red values, so a recorded call can be traced back to the node
// that drew it.
class TraversalTest : public RenderFixture {
 protected:
  // 320x1136 frame: the design is drawn at half size in a 568-pixel band centred vertically.
  TraversalTest() : RenderFixture(null_, {320, 1136}) {}

  // Keeps the solid fills in the order they were recorded, so an index into the result is a
  // position in the drawing order. Clears and other kinds of call are left out.
  std::vector<DrawCall> Solids() const {
    std::vector<DrawCall> out;
    for (const DrawCall& c : null_.Calls())
      if (c.kind == DrawCall::Kind::kSolid) out.push_back(c);
    return out;
  }

  vx::NullRenderer null_;
};

// A child with negative z draws before its parent, the others after it, and equal z keeps arrival
// order: 3 at -1, the parent 1, 5 at 0, then 2 and 4 at 1.
TEST_F(TraversalTest, ChildrenDrawInZThenArrivalOrderAroundTheirParent) {
  BoxNode* parent = BoxNode::Create({10, 10}, {1, 0, 0});
  scene_->AddChild(parent);
  parent->AddChild(BoxNode::Create({1, 1}, {2, 0, 0}), 1);
  parent->AddChild(BoxNode::Create({1, 1}, {3, 0, 0}), -1);
  parent->AddChild(BoxNode::Create({1, 1}, {4, 0, 0}), 1);
  parent->AddChild(BoxNode::Create({1, 1}, {5, 0, 0}), 0);
  // Box 7 is visible itself, so its absence from the result shows that a hidden node takes its
  // whole subtree with it.
  BoxNode* hidden = BoxNode::Create({1, 1}, {6, 0, 0});
  hidden->AddChild(BoxNode::Create({1, 1}, {7, 0, 0}));
  hidden->SetVisible(false);
  parent->AddChild(hidden);
  driver_.Step(1);

  std::vector<int> order;
  for (const DrawCall& c : Solids()) order.push_back(c.color.r);
  EXPECT_EQ(order, (std::vector<int>{3, 1, 5, 2, 4}));
  ASSERT_FALSE(null_.Calls().empty());
  EXPECT_EQ(null_.Calls().front().kind, DrawCall::Kind::kClear);
}

TEST_F(TraversalTest, OpacityCascadesOnlyThroughCascadingParents) {
  BoxNode* outer = BoxNode::Create({1, 1}, {1, 0, 0});
  BoxNode* middle = BoxNode::Create({1, 1}, {2, 0, 0});
  BoxNode* inner = BoxNode::Create({1, 1}, {3, 0, 0});
  outer->SetOpacity(128);
  middle->SetOpacity(128);
  // This cuts off outer's opacity as well: middle still shows outer's share, but inner gets 255
  // rather than 128.
  middle->SetCascadeOpacityEnabled(false);
  scene_->AddChild(outer);
  outer->AddChild(middle);
  middle->AddChild(inner);
  driver_.Step(1);

  const auto solids = Solids();
  ASSERT_EQ(solids.size(), 3u);
  EXPECT_EQ(solids[0].color.a, 128);
  EXPECT_EQ(solids[1].color.a, 64);   // 128 * 128 / 255
  EXPECT_EQ(solids[2].color.a, 255);  // middle does not pass its opacity on
  EXPECT_EQ(inner->GetDisplayedOpacity(), solids[2].color.a);
}

TEST_F(TraversalTest, TransformsMapDesignPointsIntoTheLetterboxedViewport) {
  BoxNode* box = BoxNode::Create({100, 50}, {1, 0, 0});
  box->SetPosition(200, 300);
  box->SetScale(2);
  scene_->AddChild(box);
  driver_.Step(1);

  const auto solids = Solids();
  ASSERT_EQ(solids.size(), 1u);
  // Scale 0.5; band from y 284 to 852. Design (200, 300) is window (100, 852 - 150).
  const vx::Affine& t = solids[0].transform;
  const vx::Vec2 origin = t.Apply({0, 0});
  // The far corner in numbers: (100, 50) doubled and moved is design (400, 400), half of that is
  // (200, 200), and the upward y axis turns it into 852 - 200 = 652.
  const vx::Vec2 corner = t.Apply({100, 50});
  EXPECT_FLOAT_EQ(origin.x, 100);
  EXPECT_FLOAT_EQ(origin.y, 702);
  EXPECT_FLOAT_EQ(corner.x, 200);
  EXPECT_FLOAT_EQ(corner.y, 652);
  // Everything the scene draws is clipped to the design band.
  EXPECT_TRUE(solids[0].clipped);
  EXPECT_EQ(solids[0].clip, vx::Rect(0, 284, 320, 568));
}

TEST_F(TraversalTest, ClippingNodesNarrowTheirSubtreeOnly) {
  BoxNode* clip = BoxNode::Create({100, 100}, {1, 0, 0}, true);
  clip->SetPosition(0, 0);
  BoxNode* inside = BoxNode::Create({400, 400}, {2, 0, 0});
  BoxNode* nested = BoxNode::Create({50, 50}, {3, 0, 0}, true);
  nested->SetPosition(80, 80);  // reaches past the outer clip: the two intersect
  nested->AddChild(BoxNode::Create({10, 10}, {4, 0, 0}));
  clip->AddChild(inside);
  clip->AddChild(nested);
  scene_->AddChild(clip);
  scene_->AddChild(BoxNode::Create({10, 10}, {5, 0, 0}));
  driver_.Step(1);

  // The clip's 100 design points are 50 window pixels. Its bottom edge is the band's bottom at
  // 852, so its top is at 802.
  const vx::Rect outer(0, 852 - 50, 50, 50);
  // The nested box spans 80 to 130 and the outer clip ends at 100. The 20 points they share are 10
  // pixels, starting at x 40.
  const vx::Rect both(40, 852 - 50, 10, 10);
  const vx::Rect band(0, 284, 320, 568);
  std::map<int, vx::Rect> clips;
  for (const DrawCall& c : Solids()) clips[c.color.r] = c.clip;
  EXPECT_EQ(clips[1], outer);
  EXPECT_EQ(clips[2], outer);
  EXPECT_EQ(clips[3], both);
  EXPECT_EQ(clips[4], both);
  // A sibling drawn after the clipping node has the full band again, so the narrower clip must be
  // undone once its subtree is finished.
  EXPECT_EQ(clips[5], band);
}

TEST_F(TraversalTest, FadeTransitionDrawsItsColourOverTheShownScene) {
  scene_->AddChild(BoxNode::Create({10, 10}, {1, 0, 0}));
  driver_.Step(1);
  vx::Scene* next = vx::Scene::Create();
  next->AddChild(BoxNode::Create({10, 10}, {2, 0, 0}));
  vx::Director::Get().ReplaceScene(next, 1.0f, {9, 8, 7});
  // A quarter of the one-second fade is before its midpoint, so the old scene is still the one
  // drawn under the overlay.
  driver_.StepSeconds(0.25f);

  auto solids = Solids();
  ASSERT_EQ(solids.size(), 2u);
  EXPECT_EQ(solids[0].color.r, 1);  // the old scene, fading out
  EXPECT_EQ((Color3B{solids[1].color.r, solids[1].color.g, solids[1].color.b}), (Color3B{9, 8, 7}));
  EXPECT_EQ(solids[1].color.a, vx::Director::Get().GetFadeOpacity());
  EXPECT_GT(solids[1].color.a, 0);

  // This passes the end of the fade: the overlay is gone and box 2 is the only solid left.
  driver_.StepSeconds(1.0f);
  solids = Solids();
  ASSERT_EQ(solids.size(), 1u);
  EXPECT_EQ(solids[0].color.r, 2);
}

}  // namespace
