// MatchSetup.
#include "support/game/MatchSetup.h"

#include <cstdlib>

#include "Base/MySingleton.h"
#include "Data/MyAudioDataMgr.h"
#include "Data/MySubjectDataMgr.h"
#include "Engine/assets/FileUtils.h"
#include "Engine/assets/SpriteFrameCache.h"
#include "Engine/audio/AudioEngine.h"
#include "Engine/platform/Settings.h"
#include "Engine/scene/Director.h"
#include "Engine/scene/Scheduler.h"
#include "Keep/MyRoleKeep.h"
#include "Keep/MySetKeep.h"
#include "PreMgr/MyAudioMgr.h"
#include "PreMgr/MyGlobalDataMgr.h"
#include "PreMgr/MyNoticeMgr.h"
#include "PreMgr/MyUIMgr.h"
#include "Scene/WaitScene.h"
#include "Service/APIType.h"
#include "Service/MyServiceMgr.h"
#include "support/game/GameTables.h"

// Prepares everything a match needs without a real server or sound card: tables, sprites, null
// audio, profile, coins and notices. An observer on the service manager plays the server,
// answering an opponent request from opponents_ through the scheduler's queue. Most of this state
// lives in singletons, so the destructor undoes it step by step for the next test.
MatchSetup::MatchSetup(const std::string& tables) {
  std::vector<std::string> paths;
  // The caller's tables go ahead of the shared content in the search order.
  if (!tables.empty()) paths.push_back(tables);
  paths.push_back(VX_TEST_CONTENT);
  vx::FileUtils::Get().SetSearchPaths(paths);
  LoadGameTables<MyAudioDataMgr, MySubjectDataMgr>();
  vx::SpriteFrameCache::Get().AddSpriteFramesWithFile("Resources/UI/MatchSheet.json",
                                                      "Resources/UI/MatchSheet.png");
  vx::AudioEngine::Init(vx::AudioBackendKind::kNull);
  vx::Settings::Get().Set("network", "true");
  // Seeds the generator again so each match starts from the same random sequence, whatever ran
  // before it.
  srand48(1);
  MySingleton<MyAudioMgr>::GetInstance()->Create();
  MySingleton<MySetKeep>::GetInstance()->InitData();
  MySingleton<MyRoleKeep>::GetInstance()->InitData();
  MySingleton<MyRoleKeep>::GetInstance()->Create();
  // Adds nothing to the balance, since the target is the current money, but runs UpdateStage for
  // it.
  SetCoins(MySingleton<MyRoleKeep>::GetInstance()->GetMoney());
  MyGlobalDataMgr* global = MySingleton<MyGlobalDataMgr>::GetInstance();
  global->playAgain_ = false;
  global->published_ = false;
  global->selectedStage_ = 1;
  MyNoticeMgr* notices = MySingleton<MyNoticeMgr>::GetInstance();
  notices->ClearAllCommonNotice();
  notices->ClearAllBattleNotice();
  notices->ShowCommonNotice(true);
  // The game server's opponent answer, on the game thread as a reply comes.
  MySingleton<MyServiceMgr>::GetInstance()->SetRequestObserver([this](int sid, const std::string&) {
    // serverAnswers_ is read when the request is made, opponents_ only when the queued reply runs.
    // A test can therefore still change the opponents between the request and the next scheduler
    // update.
    if (sid != eSIDGetEnemy || !serverAnswers_) return;
    vx::Director::Get().GetScheduler().PerformFunctionInGameThread([this] {
      MyServiceMgr* service = MySingleton<MyServiceMgr>::GetInstance();
      for (const Opponent& o : opponents_) service->GetEnemyResult(o.name, o.level, o.role, o.buff);
      service->GetEnemyFinish(eResultSuccess);
    });
  });
}

MatchSetup::~MatchSetup() {
  MyServiceMgr* service = MySingleton<MyServiceMgr>::GetInstance();
  // The observer captures this object, so it is removed before anything else; the EndGame below
  // then cannot reach it.
  service->SetRequestObserver(nullptr);
  // A match left before its end keeps its opponents in the service; ending it (for nothing)
  // empties the list for the next test.
  if (!service->GetEnemyList().empty()) service->EndGame(0, 0, 0, 0);
  // Runs replies that are still queued while this object and the profile exist, because those
  // replies use its members.
  vx::Director::Get().GetScheduler().Update(0);
  MySingleton<MyRoleKeep>::GetInstance()->Destroy();
  vx::Settings::Get().Set("network", "false");
  WaitScene::SetShowStagesOnEnter(false);
  vx::Director::Get().Reset();
  // The notice box of the last scene stays registered after its scene is gone.
  for (int index = eUIGame; index <= eUINewbie; ++index)
    MySingleton<MyUIMgr>::GetInstance()->UnregisterUI(index);
  MySingleton<MyNoticeMgr>::GetInstance()->ClearAllCommonNotice();
  vx::AudioEngine::Shutdown();
}

void MatchSetup::SetCoins(int64_t coins) {
  MyRoleKeep* profile = MySingleton<MyRoleKeep>::GetInstance();
  // The profile takes a difference, not a total: with 300 coins held, a target of 1000 adds 700
  // and a target of 100 adds -200. The stage update then uses the balance read back.
  profile->_AddMoney(coins - profile->GetMoney());
  MySingleton<MySetKeep>::GetInstance()->UpdateStage(profile->GetMoney());
}
