// MatchFixture.
#include "unit/battle/MatchFixture.h"

#include <filesystem>

#include "Base/MySetUp.h"
#include "Base/MySingleton.h"
#include "Data/MyAchieveDataMgr.h"
#include "Data/MyAudioDataMgr.h"
#include "Data/MyLevelDataMgr.h"
#include "Data/MyMissionDataMgr.h"
#include "Data/MyMsgDataMgr.h"
#include "Data/MyNotifyDataMgr.h"
#include "Data/MyRoleDataMgr.h"
#include "Data/MySkillDataMgr.h"
#include "Data/MyStageDataMgr.h"
#include "Data/MySubjectDataMgr.h"
#include "Engine/assets/FileUtils.h"
#include "Engine/assets/SpriteFrameCache.h"
#include "Engine/audio/AudioEngine.h"
#include "Engine/audio/null/NullAudioBackend.h"
#include "Engine/platform/Settings.h"
#include "Engine/scene/Director.h"
#include "Engine/scene/Scheduler.h"
#include "Engine/ui/Text.h"
#include "Engine/ui/TimelineCache.h"
#include "Keep/MyRoleKeep.h"
#include "Keep/MySetKeep.h"
#include "PreMgr/MyAudioMgr.h"
#include "PreMgr/MyGlobalDataMgr.h"
#include "PreMgr/MyNoticeMgr.h"
#include "PreMgr/MySceneMgr.h"
#include "PreMgr/MyUIMgr.h"
#include "Scene/BattleScene.h"
#include "Scene/WaitScene.h"
#include "Service/APIType.h"
#include "Service/MyServiceMgr.h"
#include "UI/UIGame.h"
#include "UI/UILevel.h"
#include "UI/UIMatch.h"
#include "UI/UIResult.h"

namespace {
void LoadTables() {
  MySingleton<MyStageDataMgr>::GetInstance()->InitData();
  MySingleton<MyRoleDataMgr>::GetInstance()->InitData();
  MySingleton<MySkillDataMgr>::GetInstance()->InitData();
  MySingleton<MyLevelDataMgr>::GetInstance()->InitData();
  MySingleton<MyAchieveDataMgr>::GetInstance()->InitData();
  MySingleton<MyMissionDataMgr>::GetInstance()->InitData();
  MySingleton<MyMsgDataMgr>::GetInstance()->InitData();
  MySingleton<MyNotifyDataMgr>::GetInstance()->InitData();
  MySingleton<MyAudioDataMgr>::GetInstance()->InitData();
  MySingleton<MySubjectDataMgr>::GetInstance()->InitData();
}

vx::NullAudioBackend* Audio() {
  return dynamic_cast<vx::NullAudioBackend*>(vx::AudioEngine::GetBackend());
}
}  // namespace

MatchFixture::MatchFixture(const std::string& tables) : dir_(true) {
  std::vector<std::string> paths;
  if (!tables.empty()) paths.push_back(tables);
  paths.push_back(VX_TEST_CONTENT);
  vx::FileUtils::Get().SetSearchPaths(paths);
  LoadTables();
  vx::SpriteFrameCache::Get().AddSpriteFramesWithFile("Resources/UI/MatchSheet.json",
                                                      "Resources/UI/MatchSheet.png");
  vx::AudioEngine::Init(vx::AudioBackendKind::kNull);
  vx::Settings::Get().Set("network", "true");
  srand48(1);
  MySingleton<MyAudioMgr>::GetInstance()->Create();
  MySingleton<MySetKeep>::GetInstance()->InitData();
  MySingleton<MyRoleKeep>::GetInstance()->InitData();
  MySingleton<MyRoleKeep>::GetInstance()->Create();
  MySingleton<MySetKeep>::GetInstance()->UpdateStage(MySingleton<MyRoleKeep>::GetInstance()->GetMoney());
  MyGlobalDataMgr* global = MySingleton<MyGlobalDataMgr>::GetInstance();
  global->playAgain_ = false;
  global->published_ = false;
  global->selectedStage_ = 1;
  MySingleton<MyNoticeMgr>::GetInstance()->ClearAllCommonNotice();
  MySingleton<MyNoticeMgr>::GetInstance()->ClearAllBattleNotice();
  MySingleton<MyNoticeMgr>::GetInstance()->ShowCommonNotice(true);
  // The game server's opponent answer, on the game thread as a reply would come.
  opponents_ = {{"Mira", 3, 2, 0}, {"Tobi", 4, 3, 0}, {"Quill", 2, 4, 0}};
  MySingleton<MyServiceMgr>::GetInstance()->SetRequestObserver([this](int sid, const std::string&) {
    if (sid != eSIDGetEnemy || !serverAnswers_) return;
    vx::Director::Get().GetScheduler().PerformFunctionInGameThread([this] {
      MyServiceMgr* service = MySingleton<MyServiceMgr>::GetInstance();
      for (const Opponent& o : opponents_) service->GetEnemyResult(o.name, o.level, o.role, o.buff);
      service->GetEnemyFinish(eResultSuccess);
    });
  });
  TakeSounds();
}

MatchFixture::~MatchFixture() {
  MySingleton<MyServiceMgr>::GetInstance()->SetRequestObserver(nullptr);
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

void MatchFixture::OpenHome() {
  WaitScene::SetShowStagesOnEnter(true);
  vx::Director::Get().RunWithScene(WaitScene::CreateScene());
  driver_.Step(2);
}

void MatchFixture::Tap(vx::Node* widget) {
  ASSERT_NE(widget, nullptr);
  const vx::Size size = widget->GetContentSize();
  driver_.Tap(widget->ConvertToWorldSpace(vx::Vec2(size.width / 2, size.height / 2)));
  driver_.Step(1);
}

void MatchFixture::TouchSide(bool left) {
  const vx::Vec2 point(left ? 160 : 480, 400);
  driver_.TouchBegin(3, point);
  driver_.Step(1);
  driver_.TouchEnd(3, point);
}

void MatchFixture::SetCoins(int64_t coins) {
  MyRoleKeep* profile = MySingleton<MyRoleKeep>::GetInstance();
  profile->_AddMoney(coins - profile->GetMoney());
  MySingleton<MySetKeep>::GetInstance()->UpdateStage(profile->GetMoney());
}

vx::Node* MatchFixture::Find(vx::Node* root, const std::string& name) {
  if (root == nullptr) return nullptr;
  return root->GetName() == name ? root : root->FindChildRecursive(name);
}

std::string MatchFixture::TextOf(vx::Node* root, const std::string& name) {
  auto* text = dynamic_cast<vx::ui::Text*>(Find(root, name));
  return text != nullptr ? text->GetString() : "<no text " + name + ">";
}

BattleScene* MatchFixture::Battle() const {
  return dynamic_cast<BattleScene*>(MySingleton<MySceneMgr>::GetInstance()->GetChange().node);
}
UILevel* MatchFixture::Level() const {
  return dynamic_cast<UILevel*>(MySingleton<MyUIMgr>::GetInstance()->GetUI(eUILevel));
}
UIMatch* MatchFixture::Match() const {
  return dynamic_cast<UIMatch*>(MySingleton<MyUIMgr>::GetInstance()->GetUI(eUIMatch));
}
UIResult* MatchFixture::Result() const {
  return dynamic_cast<UIResult*>(MySingleton<MyUIMgr>::GetInstance()->GetUI(eUIResult));
}
UIGame* MatchFixture::Game() const {
  return dynamic_cast<UIGame*>(MySingleton<MyUIMgr>::GetInstance()->GetUI(eUIGame));
}

std::vector<std::string> MatchFixture::TakeSounds() {
  std::vector<std::string> out;
  vx::NullAudioBackend* audio = Audio();
  if (audio == nullptr) return out;
  for (const vx::AudioCall& call : audio->Calls())
    if (call.kind == vx::AudioCallKind::kPlay)
      out.push_back(std::filesystem::path(call.path).stem().string());
  audio->ClearCalls();
  return out;
}
