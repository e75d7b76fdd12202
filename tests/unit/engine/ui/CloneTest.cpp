// Cloning a widget tree from a layout: types, members, tags, names and touch handlers.
#include <gtest/gtest.h>

#include "Engine/ui/Button.h"
#include "Engine/ui/CheckBox.h"
#include "Engine/ui/Layout.h"
#include "Engine/ui/LayoutReader.h"
#include "Engine/ui/ListView.h"
#include "Engine/ui/LoadingBar.h"
#include "Engine/ui/PageView.h"
#include "Engine/ui/Text.h"
#include "UiFixture.h"

namespace {

using namespace vx::ui;

TEST_F(UiFixture, CloneKeepsTypesMembersTagsAndHandlers) {
  vx::Node* root = LayoutReader::CreateNode("UI/AllWidgets.csb");
  auto* panel = static_cast<Layout*>(root->FindChildRecursive("All_Panel"));
  auto* button = static_cast<Button*>(root->FindChildRecursive("All_Item_Button"));
  int presses = 0;
  // The count depends on the sender's tag, so it tells which button was pressed: 5 for the
  // original with tag 4, 10 for the clone once its tag is 9.
  button->AddTouchEventListener([&](vx::Ref* sender, TouchEventType type) {
    if (type == TouchEventType::kEnded) presses += 1 + static_cast<Button*>(sender)->GetTag();
  });
  // Set before cloning, so that the copy has a tag to take over that didn't come from the layout
  // file.
  button->SetTag(4);

  Widget* copy = panel->Clone();
  EXPECT_NE(copy, panel);
  EXPECT_EQ(copy->GetName(), "All_Panel");
  EXPECT_EQ(copy->GetTag(), 7);
  EXPECT_TRUE(static_cast<Layout*>(copy)->IsClippingEnabled());
  EXPECT_EQ(static_cast<Text*>(copy->FindChildRecursive("All_Text"))->GetString(), "Hello");
  EXPECT_EQ(static_cast<Button*>(copy->FindChildRecursive("All_Button"))->GetTitleText(), "OK");
  EXPECT_TRUE(static_cast<CheckBox*>(copy->FindChildRecursive("All_Check"))->IsSelected());
  EXPECT_EQ(static_cast<LoadingBar*>(copy->FindChildRecursive("All_Bar"))->GetPercent(), 40);
  EXPECT_EQ(static_cast<PageView*>(copy->FindChildRecursive("All_Pages"))->GetPageCount(), 2u);
  // The dynamic cast checks the type itself: a list cloned as a plain Layout or Widget would give
  // null here.
  auto* list = dynamic_cast<ListView*>(copy->FindChildRecursive("All_List"));
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->GetItemCount(), 1u);

  // The cloned button answers with the same handler and its own tag.
  auto* cloned = dynamic_cast<Button*>(copy->FindChildRecursive("All_Item_Button"));
  ASSERT_NE(cloned, nullptr);
  EXPECT_NE(cloned, button);
  EXPECT_EQ(cloned->GetTag(), 4);
  // The clone's tag is its own, so changing it must leave the original at 4.
  cloned->SetTag(9);
  EXPECT_EQ(button->GetTag(), 4);
  // Only the copy is put on stage, so the tap can't reach the original button.
  scene->AddChild(copy);
  // Converted after AddChild, since world positions depend on the chain of parents up to the
  // scene.
  const vx::Vec2 centre = cloned->ConvertToWorldSpace({25, 25});
  Tap(centre);
  // A single press by the clone gives 1 + 9. A second call of the handler would show as 20.
  EXPECT_EQ(presses, 10);
}

}  // namespace
