// Preloading: the percent reports, what is loaded, the pixel format and bad tables.
#include <gtest/gtest.h>

#include <vector>

#include "Base/MyEvent.h"
#include "Base/MySingleton.h"
#include "Engine/assets/FileUtils.h"
#include "Engine/assets/SpriteFrameCache.h"
#include "Engine/assets/Texture.h"
#include "Engine/event/EventDispatcher.h"
#include "Engine/scene/Director.h"
#include "Engine/ui/TimelineCache.h"
#include "PreMgr/MyResourceMgr.h"
#include "support/game/CoreFixture.h"

namespace {

// These tests start a preload with Check, advance it by stepping the frame driver, and compare the
// percentages collected by a listener with what reached the caches. InitData must run first,
// because it reads the list that Check then walks. Both caches are emptied beforehand, so whatever
// is found in them was loaded by the test. The destructor stops the walk and then removes the
// listener, which holds a pointer to the fixture.
struct Preloading : CoreFixture {
  Preloading() {
    listener = vx::Director::Get().GetEventDispatcher().AddCustomEventListener(
        MyEvent::kLoadUpdate,
        [this](vx::EventCustom* e) { reports.push_back(*static_cast<int32_t*>(e->GetUserData())); });
    vx::ui::TimelineCache::Get().Purge();
    vx::SpriteFrameCache::Get().RemoveSpriteFrames();
  }
  ~Preloading() override {
    resources->Destroy();
    vx::Director::Get().GetEventDispatcher().RemoveEventListener(listener);
  }
  void Use(const char* folder) {
    // The chosen folder is searched first for the list; the common folder behind it supplies files
    // the chosen one lacks.
    vx::FileUtils::Get().SetSearchPaths(
        {std::string(VX_TEST_FIXTURES "/ui/") + folder, VX_TEST_FIXTURES "/ui"});
    resources->InitData();
  }

  MyResourceMgr* resources = MySingleton<MyResourceMgr>::GetInstance();
  vx::EventListenerCustom* listener = nullptr;
  std::vector<int32_t> reports;
};

TEST_F(Preloading, ThreeRowsReportOneStepAFrameAndLoadSheetAndAnimation) {
  Use("preload");
  ASSERT_EQ(resources->GetRowCount(), 3u);
  resources->Check();
  // Zero is reported inside Check itself, before a frame has passed.
  EXPECT_EQ(reports, (std::vector<int32_t>{0}));
  driver_.Step();
  // One of three rows is done: 100 / 3 is 33 in whole numbers, and two rows give 66.
  EXPECT_EQ(reports, (std::vector<int32_t>{0, 33}));
  vx::SpriteFrame* left = vx::SpriteFrameCache::Get().GetSpriteFrameByName("Sheets/Left.png");
  ASSERT_NE(left, nullptr);
  EXPECT_EQ(left->GetTexture()->GetPixelFormat(), vx::PixelFormat::kRGBA4444);
  // The smaller format applies to the sheet only; the default for other textures is back in place
  // after the row.
  EXPECT_EQ(vx::Texture::GetDefaultPixelFormat(), vx::PixelFormat::kRGBA8888);
  driver_.Step();
  EXPECT_EQ(vx::ui::TimelineCache::Get().Count(), 1u);
  // One row is left, so the four extra frames show that nothing is reported after 100.
  driver_.Step(5);
  EXPECT_EQ(reports, (std::vector<int32_t>{0, 33, 66, 100}));  // the odd row counts and loads nothing
  EXPECT_EQ(resources->GetRowCount(), 0u);

  reports.clear();
  resources->Check();  // the walk is done: a second start reports 100 at once
  driver_.Step(3);
  EXPECT_EQ(reports, (std::vector<int32_t>{100}));
}

TEST_F(Preloading, OneRowReportsZeroThenHundred) {
  Use("one");
  resources->Check();
  driver_.Step(3);
  EXPECT_EQ(reports, (std::vector<int32_t>{0, 100}));
}

TEST_F(Preloading, AMissingOrBrokenListReportsHundredOnce) {
  for (const char* folder : {"nowhere", "broken"}) {  // no file; a file that is not a list
    SCOPED_TRACE(folder);
    LogCapture log;
    // There is no common folder here, so a list from elsewhere cannot stand in for the bad one.
    vx::FileUtils::Get().SetSearchPaths({std::string(VX_TEST_FIXTURES "/ui/") + folder});
    resources->InitData();
    EXPECT_EQ(resources->GetRowCount(), 0u);
    // Both folders run on the same fixture, so the reports of the first must not count for the
    // second.
    reports.clear();
    resources->Check();
    driver_.Step(3);
    EXPECT_EQ(reports, (std::vector<int32_t>{100}));
    EXPECT_TRUE(log.Contains("DataReader parse Data/Preload.json error"));
  }
}

TEST_F(Preloading, DestroyDuringTheWalkStopsIt) {
  Use("preload");
  resources->Check();
  driver_.Step();
  resources->Destroy();
  driver_.Step(5);
  // Five more frames add neither 66 nor a closing 100, so a stopped walk never reports itself
  // finished.
  EXPECT_EQ(reports, (std::vector<int32_t>{0, 33}));
}

}  // namespace
