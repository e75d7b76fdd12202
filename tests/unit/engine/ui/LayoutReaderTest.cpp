// The layout reader on a file with every widget type, and on bad files.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "Engine/base/Log.h"
#include "Engine/scene/Sprite.h"
#include "Engine/ui/Button.h"
#include "Engine/ui/CheckBox.h"
#include "Engine/ui/ImageView.h"
#include "Engine/ui/Layout.h"
#include "Engine/ui/LayoutReader.h"
#include "Engine/ui/ListView.h"
#include "Engine/ui/LoadingBar.h"
#include "Engine/ui/PageView.h"
#include "Engine/ui/ScrollView.h"
#include "Engine/ui/Text.h"
#include "Engine/ui/TextBMFont.h"
#include "UiFixture.h"
#include "support/TempDir.h"

namespace {

using namespace vx::ui;

// Records the warning lines the engine logs while it lives.
struct Warnings {
  // Holds the text of each line the sink hands over, oldest first. The priority is ignored, so a
  // line of another level counts as well.
  std::vector<std::string> lines;
  Warnings() {
    vx::LogSink::Get().SetObserver(
        [this](vx::LogPriority, std::string_view, std::string_view text) { lines.emplace_back(text); });
  }
  // The callback holds this object's address, so it is unhooked before lines goes away. No earlier
  // observer is put back: once an inner recorder ends, an outer one hears nothing more.
  ~Warnings() { vx::LogSink::Get().SetObserver(nullptr); }
};

// Gives null both when no node has the name and when the node has another type, so one null check
// in a test covers both. The root itself must not be null.
template <typename T>
T* Find(vx::Node* root, const char* name) {
  return dynamic_cast<T*>(root->FindChildRecursive(name));
}

// The file is found through the search path that the UiFixture constructor sets. The null checks
// are ASSERTs because the lines after them go through the pointer; a failed one ends the test
// there.
TEST_F(UiFixture, EveryWidgetTypeIsBuiltWithItsMembersAndFoundByName) {
  Warnings warnings;
  vx::Node* root = LayoutReader::CreateNode("UI/AllWidgets.csb");
  // The message after << is only evaluated when the check fails, so front() is not called on an
  // empty vector.
  EXPECT_TRUE(warnings.lines.empty()) << warnings.lines.front();
  EXPECT_EQ(root->GetName(), "All_Root");

  auto* panel = Find<Layout>(root, "All_Panel");
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->IsClippingEnabled());
  EXPECT_EQ(panel->GetBackgroundColor(), (vx::Color4B{10, 20, 30, 200}));
  EXPECT_EQ(panel->GetBackgroundImage(), "bg.png");
  EXPECT_EQ(panel->GetTag(), 7);
  EXPECT_EQ(panel->GetLocalZOrder(), 3);
  EXPECT_EQ(panel->GetPosition(), vx::Vec2(20, 30));

  auto* text = Find<Text>(root, "All_Text");
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->GetString(), "Hello");
  EXPECT_EQ(text->GetFontSize(), 30);
  EXPECT_EQ(text->GetTextColor(), (vx::Color4B{255, 214, 62, 255}));
  EXPECT_EQ(text->GetStyle().outlineSize, 1);
  EXPECT_TRUE(text->GetStyle().shadow);
  EXPECT_EQ(text->GetStyle().align, vx::TextAlign::kLeft);
  EXPECT_EQ(text->GetContentSize(), vx::Size(200, 40));  // a given size is the text's box

  auto* number = Find<TextBMFont>(root, "All_Number");
  ASSERT_NE(number, nullptr);
  EXPECT_EQ(number->GetFntFile(), "num.fnt");
  EXPECT_EQ(number->GetString(), "+120");

  auto* button = Find<Button>(root, "All_Button");
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->GetNormalPicture(), "red.png");
  EXPECT_EQ(button->GetPressedPicture(), "green.png");
  EXPECT_EQ(button->GetShownPicture(), "blue.png");  // dim
  EXPECT_FALSE(button->IsEnabled());
  EXPECT_TRUE(button->IsTouchEnabled());
  EXPECT_EQ(button->GetScaleX(), 1.5f);
  EXPECT_EQ(button->GetRotation(), 10.0f);
  EXPECT_EQ(button->GetOpacity(), 128);
  EXPECT_EQ(button->GetTitleText(), "OK");

  auto* image = Find<ImageView>(root, "All_Image");
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->GetPicture(), "img.png");
  EXPECT_FALSE(image->IsVisible());
  EXPECT_EQ(image->GetAnchorPoint(), vx::Vec2(0, 1));

  auto* check = Find<CheckBox>(root, "All_Check");
  ASSERT_NE(check, nullptr);
  EXPECT_TRUE(check->IsSelected());
  EXPECT_EQ(check->GetCrossPicture(), "tick.png");

  auto* bar = Find<LoadingBar>(root, "All_Bar");
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->GetPercent(), 40);
  EXPECT_EQ(bar->GetDirection(), LoadingBar::Direction::kRight);

  auto* sprite = Find<vx::Sprite>(root, "All_Sprite");
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->GetFrameName(), "sprite.png");
  EXPECT_EQ(sprite->GetColor(), (vx::Color3B{200, 100, 50}));

  auto* list = Find<ListView>(root, "All_List");
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->GetItemCount(), 1u);
  EXPECT_EQ(list->GetItemsMargin(), 5);
  EXPECT_EQ(list->GetItem(0)->GetName(), "All_Item");
  EXPECT_NE(Find<Button>(root, "All_Item_Button"), nullptr);  // inside a list item

  auto* pages = Find<PageView>(root, "All_Pages");
  ASSERT_NE(pages, nullptr);
  EXPECT_EQ(pages->GetPageCount(), 2u);
  EXPECT_EQ(pages->GetCustomScrollThreshold(), 180);
  EXPECT_NE(root->FindChildRecursive("All_Deep"), nullptr);  // inside a page

  auto* scroll = Find<ScrollView>(root, "All_Scroll");
  ASSERT_NE(scroll, nullptr);
  EXPECT_EQ(scroll->GetInnerContainerSize(), vx::Size(100, 300));
  // Children of a scroll view hang under its inner container, the part that moves, and not under
  // the view itself.
  EXPECT_EQ(root->FindChildRecursive("All_Scrolled")->GetParent(), scroll->GetInnerContainer());
}

struct BadCase {
  const char* what;
  const char* text;
  const char* logged;  // part of the one warning line
};

TEST_F(UiFixture, BadFilesGiveAnEmptyNodeAndOneLine) {
  // The first text breaks off inside an object and fails in the parser. The next two are valid
  // JSON without a Root object, so a missing member and a top-level array share one message. The
  // last is zero bytes long and is told apart from broken JSON.
  const BadCase cases[] = {
      {"not JSON", "{\"Root\": {", "bad JSON at offset"},
      {"no root", "{\"Version\": 1}", "no \"Root\" node object"},
      {"root of the wrong kind", "[1, 2]", "no \"Root\" node object"},
      {"empty", "", "empty file"},
  };
  for (const BadCase& c : cases) {
    SCOPED_TRACE(c.what);
    // A new recorder for each case, so the count of one below belongs to this case alone.
    Warnings warnings;
    vx::Node* node = LayoutReader::CreateNodeFromBytes(c.text, std::strlen(c.text), "UI/Bad.csb");
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->GetChildrenCount(), 0u);
    ASSERT_EQ(warnings.lines.size(), 1u);
    EXPECT_NE(warnings.lines[0].find("UI/Bad.csb"), std::string::npos) << warnings.lines[0];
    EXPECT_NE(warnings.lines[0].find(c.logged), std::string::npos) << warnings.lines[0];
  }
  Warnings warnings;
  vx::Node* missing = LayoutReader::CreateNode("UI/NoSuchFile.csb");
  EXPECT_EQ(missing->GetChildrenCount(), 0u);
  ASSERT_EQ(warnings.lines.size(), 1u);
  EXPECT_NE(warnings.lines[0].find("UI/NoSuchFile.csb not found"), std::string::npos);
}

// A file is parsed once while it stays unchanged; a rewritten one (as a content update leaves
// it) is read afresh, and one that turns bad gives the empty node and its line.
TEST_F(UiFixture, AFileBuiltAgainIsTheSameTreeUntilItChanges) {
  TempDir dir;
  vx::FileUtils::Get().SetSearchPaths({dir.Path()});
  auto write = [&](const std::string& text) {
    // The stream is a temporary destroyed at the end of this statement, which flushes and closes
    // the file before the reader opens it.
    std::ofstream(dir.File("Panel.csb"), std::ios::trunc) << text;
  };
  write(R"({"Root": {"Name": "R", "Children": [{"Type": "Text", "Name": "Title", "Text": "one"}]}})");
  vx::Node* first = LayoutReader::CreateNode("Panel.csb");
  vx::Node* again = LayoutReader::CreateNode("Panel.csb");
  // Even when the parse is shared, each call builds its own nodes; the change to one copy below
  // must not show in a later build.
  ASSERT_NE(first, again);
  EXPECT_EQ(Find<Text>(again, "Title")->GetString(), "one");
  Find<Text>(first, "Title")->SetString("changed on one copy");
  EXPECT_EQ(Find<Text>(LayoutReader::CreateNode("Panel.csb"), "Title")->GetString(), "one");

  // The new title is three characters longer than the old one, so the file's size changes even if
  // both writes fall on the same clock tick.
  write(R"({"Root": {"Name": "R", "Children": [{"Type": "Text", "Name": "Title", "Text": "second"}]}})");
  EXPECT_EQ(Find<Text>(LayoutReader::CreateNode("Panel.csb"), "Title")->GetString(), "second");
  write(R"({"Root": )");
  Warnings warnings;
  EXPECT_EQ(LayoutReader::CreateNode("Panel.csb")->GetChildrenCount(), 0u);
  ASSERT_EQ(warnings.lines.size(), 1u);
  EXPECT_NE(warnings.lines[0].find("Panel.csb"), std::string::npos) << warnings.lines[0];
}

// Members are judged one by one: a bad one keeps its default and its neighbours still apply, as
// Size does next to three bad members of B.
TEST_F(UiFixture, WrongMembersKeepDefaultsAndAnUnknownTypeBecomesAnEmptyNode) {
  const std::string text = R"({"Root": {"Type": "Node", "Name": "R", "Children": [
      {"Type": "Button", "Name": "B", "Position": "left", "Tag": 2.5, "Opacity": 300, "Size": [10, 10]},
      {"Type": "Hologram", "Name": "H", "Children": [{"Type": "Text", "Name": "Inside"}]},
      {"Type": "Text", "Name": "T", "Text": 12, "FontSize": -4},
      {"Type": "Button", "Name": "B2", "Title": 5, "Outline": []},
      7
  ]}})";
  Warnings warnings;
  vx::Node* root = LayoutReader::CreateNodeFromBytes(text.data(), text.size(), "UI/Odd.csb");
  auto* b = Find<Button>(root, "B");
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->GetPosition(), vx::Vec2());
  EXPECT_EQ(b->GetTag(), vx::Node::kInvalidTag);
  EXPECT_EQ(b->GetOpacity(), 255);
  EXPECT_EQ(b->GetContentSize(), vx::Size(10, 10));  // the good members still count
  vx::Node* unknown = root->FindChildRecursive("H");
  ASSERT_NE(unknown, nullptr);
  // An unknown type gives a plain node that keeps its name but is no widget, and its children are
  // not built, so Inside is absent.
  EXPECT_EQ(dynamic_cast<vx::ui::Widget*>(unknown), nullptr);
  EXPECT_EQ(unknown->GetChildrenCount(), 0u);
  EXPECT_EQ(Find<Text>(root, "T")->GetString(), "");
  EXPECT_EQ(Find<Button>(root, "B2")->GetTitleRenderer(), nullptr);
  // Four named children and one node for the bare 7, which takes a place instead of being dropped:
  // 4 + 1 = 5.
  EXPECT_EQ(root->GetChildrenCount(), 5u);
  // The whole file gives one line that quotes one problem and counts the others, here 1 + 7 = 8.
  // Another order of checks in the reader can change the quoted member.
  ASSERT_EQ(warnings.lines.size(), 1u);
  EXPECT_NE(
      warnings.lines[0].find(
          "UI/Odd.csb: \"Tag\" of node \"B\" is not a whole number from -1000000 to 1000000 (and 7 more)"),
      std::string::npos)
      << warnings.lines[0];
}

TEST_F(UiFixture, NestingBeyondTheLimitIsCutWithoutRecursingDeeper) {
  // Builds a chain of nodes, each the only child of the one before. For depth 2 the text is
  // {"Root":{"Name":"n0","Children":[{"Name":"n1","Children":[]}]}}. A node adds an object and an
  // array, and the outer object adds one, so the JSON is 2 * depth + 1 levels deep.
  auto nested = [](int depth) {
    std::string text = "{\"Root\":";
    for (int i = 0; i < depth; ++i) text += "{\"Name\":\"n" + std::to_string(i) + "\",\"Children\":[";
    for (int i = 0; i < depth; ++i) text += "]}";
    return text + "}";
  };
  // 100 nodes (201 JSON levels) parse; the tree is cut at the reader's own node limit.
  const std::string text = nested(100);
  Warnings warnings;
  vx::Node* root = LayoutReader::CreateNodeFromBytes(text.data(), text.size(), "UI/Deep.csb");
  // The root is n0, so with a limit of 64 the last node built is n63 and n64 is missing.
  EXPECT_NE(root->FindChildRecursive("n" + std::to_string(LayoutReader::kMaxDepth - 1)), nullptr);
  EXPECT_EQ(root->FindChildRecursive("n" + std::to_string(LayoutReader::kMaxDepth)), nullptr);
  ASSERT_EQ(warnings.lines.size(), 1u);
  EXPECT_NE(warnings.lines[0].find("nests deeper than 64 levels"), std::string::npos) << warnings.lines[0];

  // Deeper than any JSON the engine reads: refused by the parser as a bad file.
  const std::string deeper = nested(5000);
  // The text has 2 * 5000 + 1 = 10001 levels. A second recorder keeps its line apart from the one
  // for the cut tree.
  Warnings refused;
  vx::Node* empty = LayoutReader::CreateNodeFromBytes(deeper.data(), deeper.size(), "UI/Deep.csb");
  EXPECT_EQ(empty->GetChildrenCount(), 0u);
  ASSERT_EQ(refused.lines.size(), 1u);
  EXPECT_NE(refused.lines[0].find("UI/Deep.csb: bad JSON at offset"), std::string::npos) << refused.lines[0];
  EXPECT_NE(refused.lines[0].find("nested deeper than 256 levels"), std::string::npos) << refused.lines[0];
}

}  // namespace
