// CoreFixture.
#include "support/game/CoreFixture.h"

#include "Base/MySingleton.h"
#include "Engine/assets/FileUtils.h"
#include "Engine/scene/Director.h"
#include "Engine/scene/View.h"
#include "PreMgr/MyControlMgr.h"
#include "PreMgr/MyGameStateMgr.h"
#include "PreMgr/MyNoticeMgr.h"
#include "PreMgr/MyScreenMgr.h"
#include "PreMgr/MyTimeMgr.h"

// Sets up the director's view and then the core managers for each test, and takes part of that
// down afterwards. The design size equals the frame, so the view scales by 1. The screen manager
// measures only once the view exists.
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
  // The time and control managers are destroyed while the director still stands; the other
  // managers created above are not destroyed here.
  MySingleton<MyTimeMgr>::GetInstance()->Destroy();
  MySingleton<MyControlMgr>::GetInstance()->Destroy();
  vx::Director::Get().Reset();
}
