// GameApp: launch, background, foreground and shutdown.
#include "GameApp.h"

#include <cstdlib>
#include <ctime>

#include "Base/MyConsoleMgr.h"
#include "Base/MyDebug.h"
#include "Base/MyGlobal.h"
#include "Base/MySetUp.h"
#include "Base/MySingleton.h"
#include "Base/WheelScroll.h"
#include "Data/MyAchieveDataMgr.h"
#include "Data/MyAudioDataMgr.h"
#include "Data/MyLevelDataMgr.h"
#include "Data/MyMaintainDataMgr.h"
#include "Data/MyMissionDataMgr.h"
#include "Data/MyMsgDataMgr.h"
#include "Data/MyNotifyDataMgr.h"
#include "Data/MyRoleDataMgr.h"
#include "Data/MySkillDataMgr.h"
#include "Data/MyStageDataMgr.h"
#include "Data/MySubjectDataMgr.h"
#include "Engine/platform/SocialPlugin.h"
#include "Engine/scene/Director.h"
#include "Engine/scene/Scene.h"
#include "Engine/scene/View.h"
#include "Keep/MyRoleKeep.h"
#include "Keep/MySetKeep.h"
#include "PreMgr/MyAudioMgr.h"
#include "PreMgr/MyControlMgr.h"
#include "PreMgr/MyGameStateMgr.h"
#include "PreMgr/MyGlobalDataMgr.h"
#include "PreMgr/MyNoticeMgr.h"
#include "PreMgr/MyResourceMgr.h"
#include "PreMgr/MySceneMgr.h"
#include "PreMgr/MyScreenMgr.h"
#include "PreMgr/MyTimeMgr.h"
#include "PreMgr/MyUIMgr.h"
#include "Scene/LogoScene.h"
#include "Service/MyFBMgr.h"
#include "Service/MyPlatformInterfaceMgr.h"
#include "Service/MyServiceMgr.h"

namespace {
// Runs the application's life cycle over singletons. Launch prepares the view and the random seed,
// creates the core managers and only then starts the first scene. Pausing and resuming act on the
// frame loop and the audio manager together. Shutdown works through services, data tables, stored
// records and finally the core managers, because saving a record may still need what lies beneath
// it.
constexpr const char* kWindowTitle = "Vantorix";

template <typename T>
void CreateManager() {
  // The template argument picks the singleton, so each type passed here needs a Create method.
  MySingleton<T>::GetInstance()->Create();
}

template <typename T>
void DestroyManager() {
  MySingleton<T>::GetInstance()->Destroy();
}

template <typename T>
void ClearTable() {
  // Empties the table but leaves its manager in place; role, stage and skill lookups then give the
  // default row.
  MySingleton<T>::GetInstance()->ClearData();
}
}  // namespace

void GameApp::InitGLContextAttrs() {
  vx::GLContextAttrs attrs;
  attrs.redBits = 8;
  attrs.greenBits = 8;
  attrs.blueBits = 8;
  attrs.alphaBits = 8;
  // Depth and stencil take 24 + 8 = 32 bits, as much as the four colour channels together.
  attrs.depthBits = 24;
  attrs.stencilBits = 8;
  SetGLContextAttrs(attrs);
}

bool GameApp::ApplicationDidFinishLaunching() {
  vx::SocialPlugin::Get().Init();
  vx::Director& director = vx::Director::Get();
  // A view that is already set is kept; the lines below need one in either case.
  if (director.GetView() == nullptr) director.SetView(vx::View::CreateWithTitle(kWindowTitle));
  const vx::Size frame = director.GetView()->GetFrameSize();
  // The design size is the frame size itself, so both have the same aspect ratio.
  director.GetView()->SetDesignResolutionSize(frame.width, frame.height, vx::ResolutionPolicy::kShowAll);
  director.SetDisplayStats(false);
  // The division is done in float and then widened, giving about 0.0166666675 seconds per frame.
  director.SetAnimationInterval(static_cast<double>(1.0f / 60.0f));
  // Seeds the lrand48 sequence behind the role and subject draws. The clock counts whole seconds,
  // so two launches within one second draw alike.
  srand48(static_cast<long>(std::time(nullptr)));

  CreateManager<MySetUp>();
  CreateManager<MyGlobal>();
  CreateManager<MySceneMgr>();
  CreateManager<MyScreenMgr>();
  CreateManager<MyGameStateMgr>();
  CreateManager<MyConsoleMgr>();
  CreateManager<MyNoticeMgr>();
  CreateManager<MyTimeMgr>();
  CreateManager<MyControlMgr>();
  CreateManager<MyUIMgr>();
  CreateManager<MyGlobalDataMgr>();
  CreateManager<MyAudioMgr>();
  WheelScroll::Install();

  // Comes last, so the scene is built with the seed set and the core managers created.
  director.RunWithScene(LogoScene::CreateScene());
  return true;
}

void GameApp::ApplicationDidEnterBackground() {
  vx::Director::Get().StopAnimation();
  MySingleton<MyAudioMgr>::GetInstance()->PauseAll();
}

void GameApp::ApplicationWillEnterForeground() {
  vx::Director::Get().StartAnimation();
  MySingleton<MyAudioMgr>::GetInstance()->ResumeAll();
}

GameApp::~GameApp() {
  DestroyManager<MyResourceMgr>();
  MySingleton<MyServiceMgr>::GetInstance();  // its teardown is empty
  DestroyManager<MyFBMgr>();
  MyPlatformInterfaceMgr::Release();

  ClearTable<MySubjectDataMgr>();
  ClearTable<MyStageDataMgr>();
  ClearTable<MyRoleDataMgr>();
  ClearTable<MySkillDataMgr>();
  ClearTable<MyLevelDataMgr>();
  ClearTable<MyAchieveDataMgr>();
  ClearTable<MyMsgDataMgr>();
  ClearTable<MyMaintainDataMgr>();
  ClearTable<MyAudioDataMgr>();
  ClearTable<MyNotifyDataMgr>();
  ClearTable<MyMissionDataMgr>();

  // A run that ended before loading never built the profile; building it now, with the tables
  // already cleared, would save a first profile without its default name.
  if (MySingleton<MyRoleKeep>::IsBuilt()) DestroyManager<MyRoleKeep>();
  // Destroyed without the IsBuilt test that guards the role record above.
  DestroyManager<MySetKeep>();

  DestroyManager<MySceneMgr>();
  DestroyManager<MyScreenMgr>();
  DestroyManager<MyGameStateMgr>();
  DestroyManager<MyConsoleMgr>();
  DestroyManager<MyNoticeMgr>();
  DestroyManager<MyTimeMgr>();
  DestroyManager<MyControlMgr>();
  DestroyManager<MyUIMgr>();
  DestroyManager<MyGlobalDataMgr>();
  DestroyManager<MyAudioMgr>();
  // These two were created first and go last; the managers above them are destroyed in the order
  // of their creation, not in reverse.
  DestroyManager<MyGlobal>();
  DestroyManager<MySetUp>();

  MySingleton<MyDebug>::GetInstance();
}
