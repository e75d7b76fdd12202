// Button touches: the phases a press reports, hit-testing through scale, rotation and parents,
// clipping, and the states that refuse touches.
#include <gtest/gtest.h>

#include <functional>

#include "Engine/ui/Button.h"
#include "Engine/ui/Layout.h"
#include "UiFixture.h"

namespace {

using vx::Vec2;
using vx::ui::Button;
using vx::ui::Layout;

struct ButtonTouch : UiFixture {
  // A 100 x 50 button centred at (320, 568).
  Button* AddButton(vx::Node* parent) {
    Button* b = Button::Create("n.png", "p.png");
    b->SetContentSize({100, 50});
    b->SetPosition(320, 568);
    parent->AddChild(b);
    log.Attach(b);
    return b;
  }
  TouchLog log;
};

TEST_F(ButtonTouch, PressAndReleaseInsideEndsAndSlidingOffCancels) {
  Button* b = AddButton(scene);
  driver.TouchBegin(0, {320, 568});
  EXPECT_TRUE(b->IsHighlighted());
  EXPECT_EQ(b->GetShownPicture(), "p.png");
  driver.TouchMove(0, {330, 570});
  driver.TouchEnd(0, {330, 570});
  EXPECT_EQ(log.events, (std::vector<std::string>{"began", "moved", "ended"}));

  log.events.clear();
  driver.TouchBegin(0, {320, 568});
  driver.TouchMove(0, {500, 900});  // off the button: no longer pressed
  EXPECT_FALSE(b->IsHighlighted());
  EXPECT_EQ(b->GetShownPicture(), "n.png");
  driver.TouchEnd(0, {500, 900});
  EXPECT_EQ(log.events, (std::vector<std::string>{"began", "moved", "canceled"}));
}

struct HitCase {
  const char* what;
  float scale;
  float rotation;
  Vec2 point;
  bool hit;
};

TEST_F(ButtonTouch, HitTestFollowsScaleAndRotationOfTheButtonAndItsParents) {
  const HitCase cases[] = {
      {"unscaled, inside", 1, 0, {365, 568}, true},
      {"unscaled, just outside", 1, 0, {375, 568}, false},
      {"scaled 2 by the parent, inside the grown box", 2, 0, {410, 568}, true},
      {"scaled 2 by the parent, outside it", 2, 0, {430, 568}, false},
      {"turned 90 degrees, the long side now vertical", 1, 90, {320, 610}, true},
      {"turned 90 degrees, where the long side was", 1, 90, {365, 568}, false},
  };
  for (const HitCase& c : cases) {
    SCOPED_TRACE(c.what);
    // The parent scales about the button's centre so the centre stays where it is.
    vx::Node* parent = vx::Node::Create();
    parent->SetPosition(320, 568);
    parent->SetScale(c.scale);
    scene->AddChild(parent);
    Button* b = AddButton(parent);
    b->SetPosition(0, 0);
    b->SetRotation(c.rotation);
    log.events.clear();
    Tap(c.point);
    EXPECT_EQ(!log.events.empty(), c.hit);
    parent->RemoveFromParent();
  }
}

TEST_F(ButtonTouch, PressOnTheClippedAwayPartDoesNothing) {
  // A clipping panel covering the left half of the button only.
  Layout* panel = Layout::Create();
  panel->SetClippingEnabled(true);
  panel->SetContentSize({320, 1136});
  scene->AddChild(panel);
  AddButton(panel);
  Tap({340, 568});  // on the button, but outside the panel
  EXPECT_TRUE(log.events.empty());
  Tap({300, 568});
  EXPECT_EQ(log.events, (std::vector<std::string>{"began", "ended"}));

  panel->SetClippingEnabled(false);  // the same press now reaches the button
  log.events.clear();
  Tap({340, 568});
  EXPECT_EQ(log.events.size(), 2u);
}

TEST_F(ButtonTouch, DisabledHiddenOrUnderADisabledParentTakesNoTouch) {
  Layout* panel = Layout::Create();
  scene->AddChild(panel);
  Button* b = AddButton(panel);
  const std::function<void(bool)> states[] = {
      [&](bool on) { b->SetEnabled(!on); },      [&](bool on) { b->SetVisible(!on); },
      [&](bool on) { panel->SetVisible(!on); },  [&](bool on) { panel->SetEnabled(!on); },
      [&](bool on) { b->SetTouchEnabled(!on); },
  };
  for (const auto& refuse : states) {
    refuse(true);
    Tap({320, 568});
    EXPECT_TRUE(log.events.empty());
    refuse(false);
  }
  Tap({320, 568});
  EXPECT_EQ(log.events.size(), 2u);
}

TEST_F(ButtonTouch, ASecondFingerOnAHeldButtonIsNotItsTouch) {
  AddButton(scene);
  driver.TouchBegin(0, {320, 568});
  driver.TouchBegin(1, {330, 568});
  driver.TouchEnd(1, {330, 568});
  driver.TouchEnd(0, {320, 568});
  EXPECT_EQ(log.events, (std::vector<std::string>{"began", "ended"}));
}

TEST_F(ButtonTouch, TopmostButtonTakesTheTouchAndAHandlerMayRemoveItsButton) {
  Button* below = AddButton(scene);
  TouchLog aboveLog;
  Button* above = Button::Create("n.png");
  above->SetContentSize({100, 50});
  above->SetPosition(320, 568);
  above->AddTouchEventListener([&](vx::Ref* sender, vx::ui::TouchEventType type) {
    aboveLog.events.emplace_back("hit");
    if (type == vx::ui::TouchEventType::kEnded) static_cast<Button*>(sender)->RemoveFromParent();
  });
  scene->AddChild(above, 1);
  Tap({320, 568});
  EXPECT_EQ(aboveLog.events.size(), 2u);
  EXPECT_TRUE(log.events.empty());  // the button below never heard it
  driver.Step();
  Tap({320, 568});  // the top one is gone: the one below answers now
  EXPECT_EQ(log.events.size(), 2u);
  EXPECT_EQ(below->GetParent(), scene);
}

}  // namespace
