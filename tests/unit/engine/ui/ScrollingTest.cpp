// List views (stacking, emptying, dragging over buttons) and page views (threshold, turning).
#include <gtest/gtest.h>

#include "Engine/ui/Button.h"
#include "Engine/ui/Layout.h"
#include "Engine/ui/ListView.h"
#include "Engine/ui/PageView.h"
#include "UiFixture.h"

namespace {

using namespace vx::ui;

Layout* Item(float height) {
  Layout* item = Layout::Create();
  item->SetContentSize({200, height});
  return item;
}

struct Lists : UiFixture {
  // A 200 x 300 list with its bottom-left corner at (100, 100).
  ListView* list = ListView::Create();
  Lists() {
    list->SetContentSize({200, 300});
    list->SetPosition(100, 100);
    list->SetItemsMargin(10);
    scene->AddChild(list);
  }
  float TopOf(Widget* item) { return item->ConvertToWorldSpace({0, item->GetContentSize().height}).y; }
};

TEST_F(Lists, ItemsStackFromTheTopWithTheMarginAndRestackWhenRemoved) {
  Layout* a = Item(100);
  Layout* b = Item(150);
  Layout* c = Item(120);
  for (Layout* item : {a, b, c}) list->PushBackCustomItem(item);
  EXPECT_EQ(list->GetInnerContainerSize(), vx::Size(200, 390));
  EXPECT_FLOAT_EQ(TopOf(a), 400);  // the list's top edge
  EXPECT_FLOAT_EQ(TopOf(b), 290);
  EXPECT_FLOAT_EQ(TopOf(c), 130);

  list->RemoveItem(0);
  EXPECT_FLOAT_EQ(TopOf(b), 400);
  b->SetContentSize({200, 50});  // an item that changed size moves its followers on refresh
  list->RefreshView();
  EXPECT_FLOAT_EQ(TopOf(c), 340);

  list->RemoveAllItems();
  EXPECT_EQ(list->GetItemCount(), 0u);
  EXPECT_EQ(list->GetInnerContainer()->GetChildrenCount(), 0u);
  EXPECT_EQ(list->GetInnerContainerSize(), vx::Size(200, 300));
}

TEST_F(Lists, DraggingOverAButtonScrollsAndCancelsThePress) {
  std::vector<Layout*> items;
  TouchLog log;
  for (int i = 0; i < 5; ++i) {
    items.push_back(Item(100));
    Button* b = Button::Create("b.png");
    b->SetContentSize({200, 100});
    b->SetPosition(100, 50);
    items.back()->AddChild(b);
    if (i == 0) log.Attach(b);
    list->PushBackCustomItem(items.back());
  }
  driver.TouchBegin(0, {200, 350});
  driver.TouchMove(0, {200, 355});  // a small wobble is still a press
  driver.TouchMove(0, {200, 450});
  driver.TouchEnd(0, {200, 450});
  EXPECT_EQ(log.events, (std::vector<std::string>{"began", "moved", "canceled"}));
  EXPECT_FLOAT_EQ(TopOf(items[0]), 500);  // the whole way of the finger, once it is a drag

  driver.TouchBegin(0, {200, 350});
  driver.TouchMove(0, {200, -2000});  // far past the start: stops at the top
  driver.TouchEnd(0, {200, -2000});
  EXPECT_FLOAT_EQ(TopOf(items[0]), 400);

  // An item scrolled out of the list's window cannot be pressed through the clipping.
  driver.TouchBegin(0, {200, 350});
  driver.TouchMove(0, {200, 800});
  driver.TouchEnd(0, {200, 800});
  EXPECT_FLOAT_EQ(TopOf(items[0]), 640);  // the bottom end: item 0 sits above the window
  log.events.clear();
  Tap({200, 590});
  EXPECT_TRUE(log.events.empty());
}

struct Pages : UiFixture {
  PageView* pages = PageView::Create();
  Pages() {
    pages->SetContentSize({640, 400});
    pages->SetPosition(0, 300);
    for (int i = 0; i < 3; ++i) pages->AddPage(Layout::Create());
    scene->AddChild(pages);
    pages->SetCustomScrollThreshold(180);
  }
  void Swipe(float dx) {
    driver.TouchBegin(0, {320, 500});
    driver.TouchMove(0, {320 + dx / 2, 500});
    driver.TouchMove(0, {320 + dx, 500});
    driver.TouchEnd(0, {320 + dx, 500});
    driver.StepSeconds(0.5f);
  }
  float Shown() { return -pages->GetInnerContainer()->GetPosition().x / 640; }
};

TEST_F(Pages, ScrollToPageAnimatesThere) {
  pages->ScrollToPage(1);
  EXPECT_TRUE(pages->IsTurning());
  driver.Step(5);
  EXPECT_GT(Shown(), 0.1f);
  EXPECT_LT(Shown(), 0.99f);
  driver.StepSeconds(PageView::kTurnSeconds);
  EXPECT_FLOAT_EQ(Shown(), 1);
  EXPECT_EQ(pages->GetCurrentPageIndex(), 1u);
  EXPECT_FALSE(pages->IsTurning());
  pages->ScrollToPage(7);  // past the end: the last page
  driver.StepSeconds(0.5f);
  EXPECT_EQ(pages->GetCurrentPageIndex(), 2u);
}

TEST_F(Pages, OnlyASwipePastTheThresholdTurnsThePage) {
  pages->SetCurrentPageIndex(1);
  struct Case {
    float dx;
    size_t page;
  };
  const Case cases[] = {{-150, 1}, {-200, 2}, {-300, 2}, {150, 2}, {190, 1}, {400, 0}, {400, 0}};
  for (const Case& c : cases) {
    Swipe(c.dx);
    EXPECT_EQ(pages->GetCurrentPageIndex(), c.page) << "swipe " << c.dx;
    EXPECT_FLOAT_EQ(Shown(), static_cast<float>(c.page));
  }
}

}  // namespace
