// CoreFixture and LogCapture.
#include "support/CoreFixture.h"

#include "Base/MySingleton.h"
#include "Engine/assets/FileUtils.h"
#include "Engine/base/Log.h"
#include "Engine/scene/Director.h"
#include "Engine/scene/View.h"
#include "PreMgr/MyControlMgr.h"
#include "PreMgr/MyGameStateMgr.h"
#include "PreMgr/MyNoticeMgr.h"
#include "PreMgr/MyScreenMgr.h"
#include "PreMgr/MyTimeMgr.h"

// Sets up the application core for a test without a window, and records log lines. The constructor
// gives the director a view first, because the screen manager measures it, then creates the
// managers; design size equals frame size, so nothing is scaled. The destructor takes down the
// time and control managers before resetting the director.
CoreFixture::CoreFixture(vx::Size frame) : driver_(frame) {
  vx::FileUtils::Get().SetSearchPaths({VX_TEST_FIXTURES "/core"});
  vx::Director& director = vx::Director::Get();
  director.SetView(vx::View::CreateWithTitle("test"));
  director.GetView()->SetDesignResolutionSize(frame.width, frame.height, vx::ResolutionPolicy::kShowAll);
  MySingleton<MyScreenMgr>::GetInstance()->Measure();
  MySingleton<MyScreenMgr>::GetInstance()->Create();
  MySingleton<MyGameStateMgr>::GetInstance()->Create();
  MySingleton<MyNoticeMgr>::GetInstance()->Create();
  MySingleton<MyTimeMgr>::GetInstance()->Create();
  MySingleton<MyControlMgr>::GetInstance()->Create();
}

CoreFixture::~CoreFixture() {
  MySingleton<MyTimeMgr>::GetInstance()->Destroy();
  MySingleton<MyControlMgr>::GetInstance()->Destroy();
  vx::Director::Get().Reset();
}

LogCapture::LogCapture() {
  // The observer holds this object's address, so the capture must stay where it is while it lives.
  vx::LogSink::Get().SetObserver(
      [this](vx::LogPriority, std::string_view, std::string_view text) { lines_.emplace_back(text); });
}

LogCapture::~LogCapture() {
  // Clears the observer outright rather than restoring an earlier one, so captures must not
  // overlap.
  vx::LogSink::Get().SetObserver(nullptr);
}

bool LogCapture::Contains(const std::string& text) const {
  for (const auto& line : lines_)
    if (line.find(text) != std::string::npos) return true;
  return false;
}
