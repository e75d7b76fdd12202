// HomeFixture.
#include "screens/home/HomeFixture.h"

#include "Data/MyAudioDataMgr.h"
#include "Data/MyMaintainDataMgr.h"
#include "Data/MySubjectDataMgr.h"
#include "Engine/audio/AudioEngine.h"
#include "Engine/platform/Settings.h"
#include "Engine/platform/UrlOpener.h"
#include "Engine/ui/TimelineCache.h"
#include "Keep/KeepClock.h"
#include "Keep/MyRoleKeep.h"
#include "Keep/MySetKeep.h"
#include "PreMgr/MyAudioMgr.h"
#include "PreMgr/MyGlobalDataMgr.h"
#include "PreMgr/MyUIMgr.h"
#include "UI/UITop.h"
#include "UI/UIWait.h"
#include "support/game/GameTables.h"
#include "support/game/ServiceTestSupport.h"

namespace hometest {

// Brings the process-wide services and singletons to a known state for each home test, and the
// destructor detaches what points back into the fixture. Construction goes from search paths to
// tables, then clock, settings and audio, and last the saved keeps and the run flags. Tests then
// call RunHost before AddWait or AddTop, because both panels are attached to the host it creates.
HomeFixture::HomeFixture(const std::string& tables) : now(servicetest::LocalTime(2026, 6, 15, 12)) {
  std::vector<std::string> paths;
  // The test folder goes first so that its tables are found before the shipped ones; it must be
  // listed before the tables are loaded.
  if (!tables.empty()) paths.push_back(std::string(VX_TEST_FIXTURES) + "/home/" + tables);
  paths.push_back(VX_TEST_CONTENT);
  vx::FileUtils::Get().SetSearchPaths(paths);
  LoadGameTables<MyMaintainDataMgr, MyAudioDataMgr>();
  // The cache outlives a fixture, so timelines loaded under another test's search paths are
  // dropped.
  vx::ui::TimelineCache::Get().Purge();
  // The clock reads the member at each call, so a test moves time just by assigning to now.
  KeepClock::SetSource([this] { return now; });
  vx::Settings::Get().Set("network", "false");
  vx::Settings::Get().Set("homeLinks", "https://forum.test/|https://fans.test/|https://games.test/");
  vx::UrlOpener::SetHandler([this](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  vx::AudioEngine::Init(vx::AudioBackendKind::kNull);
  MySingleton<MyAudioMgr>::GetInstance()->Create();
  MySingleton<MySetKeep>::GetInstance()->InitData();
  MySingleton<MySetKeep>::GetInstance()->Create();
  MySingleton<MyRoleKeep>::GetInstance()->InitData();
  MySingleton<MyRoleKeep>::GetInstance()->Create();
  MyGlobalDataMgr* global = MySingleton<MyGlobalDataMgr>::GetInstance();
  // These flags live in a singleton and would otherwise carry over from the previous test.
  global->newPlayer_ = false;
  global->missionsShown_ = false;
  global->published_ = false;
  global->playAgain_ = false;
  UITop::ResetFirstOfRun();
  TakeSounds();
}

HomeFixture::~HomeFixture() {
  MyUIMgr* ui = MySingleton<MyUIMgr>::GetInstance();
  for (int index : {eUIWait, eUITop, eUINewbie}) ui->UnregisterUI(index);
  // Runs one scheduler pass with no time added, while the profile and the test clock are still in
  // place.
  vx::Director::Get().GetScheduler().Update(0);
  MySingleton<MyRoleKeep>::GetInstance()->Destroy();
  // Both this handler and the clock source captured the fixture, so they must be gone before it
  // is.
  vx::UrlOpener::SetHandler(nullptr);
  KeepClock::SetSource(nullptr);
  vx::Settings::Get().Set("network", "false");
}

void HomeFixture::RunHost() {
  vx::Scene* scene = vx::Scene::Create();
  host = vx::CreateNode<HostLayer>();
  scene->AddChild(host);
  vx::Director::Get().RunWithScene(scene);
  Step(1);
}

UIWait* HomeFixture::AddWait() {
  UIWait* wait = UIWait::create();
  wait->SetDelegate(host);
  // The top panel uses the higher order 50500 and therefore lies above this one.
  host->AddChild(wait, 50000);
  MySingleton<MyUIMgr>::GetInstance()->RegisterUI(eUIWait, wait);
  return wait;
}

UITop* HomeFixture::AddTop() {
  UITop* top = UITop::create();
  top->SetDelegate(host);
  host->AddChild(top, 50500);
  MySingleton<MyUIMgr>::GetInstance()->RegisterUI(eUITop, top);
  return top;
}

void HomeFixture::Tap(vx::Node* widget) {
  // A failed assertion here leaves only this helper; the calling test carries on.
  ASSERT_NE(widget, nullptr);
  driver_.TapNode(*widget);
  driver_.Step(1);
}

void HomeFixture::SetCoins(int64_t coins) {
  MyRoleKeep* role = MySingleton<MyRoleKeep>::GetInstance();
  // The difference may be negative: going from 50 to 10 adds -40.
  role->_AddMoney(coins - role->GetMoney());
  role->Refresh();
}

std::vector<std::string> HomeFixture::NoticeTexts() {
  std::vector<std::string> out;
  for (const NoticeData& n : TakeNotices())
    out.push_back(std::to_string(n.type_) + ":" + n.title_ + ":" + n.description_);
  return out;
}

}  // namespace hometest
