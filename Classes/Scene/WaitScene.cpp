// WaitScene.
#include "Scene/WaitScene.h"

#include "Base/MySingleton.h"
#include "Base/UIBase.h"
#include "Data/ContentIds.h"
#include "PreMgr/MyAudioMgr.h"
#include "PreMgr/MyGlobalDataMgr.h"
#include "PreMgr/MySceneMgr.h"
#include "PreMgr/MyScreenMgr.h"
#include "PreMgr/MyUIMgr.h"
#include "UI/UIFriend.h"
#include "UI/UIInfo.h"
#include "UI/UILevel.h"
#include "UI/UINewbie.h"
#include "UI/UINotify.h"
#include "UI/UIRanking.h"
#include "UI/UISkill.h"
#include "UI/UITop.h"
#include "UI/UIWait.h"

// Builds the home screen in two stages: Init registers the scene, clears the panel pointers and
// creates the permanent panels, then OnEnter picks the sound and music and decides whether the
// stage list opens. The remaining panels are made by the click handlers, which read a null member
// pointer as "not built yet". Panels are registered with MyUIMgr under an index, which is how
// OnEnter drives the stage list through RunUI. If the layer cannot be made, the scene is still
// returned, without it.
vx::Scene* WaitScene::CreateScene() {
  vx::Scene* scene = vx::Scene::Create();
  if (auto* layer = vx::CreateNode<WaitScene>()) scene->AddChild(layer);
  return scene;
}

bool WaitScene::Init() {
  if (!vx::Layer::Init()) return false;
  MySingleton<MySceneMgr>::GetInstance()->InitScene(eSceneWait, this);
  // Has to run before InitUI: it nulls the very pointers that InitUI fills.
  InitData();
  InitUI();
  return true;
}

void WaitScene::InitData() {
  top_ = nullptr;
  wait_ = nullptr;
  notify_ = nullptr;
  level_ = nullptr;
  newbie_ = nullptr;
  info_ = nullptr;
  skill_ = nullptr;
  ranking_ = nullptr;
  friend_ = nullptr;
}

void WaitScene::InitUI() {
  vx::Node* root = MySingleton<MyScreenMgr>::GetInstance()->GetWorkRoot();
  if (root == nullptr) root = this;
  MyUIMgr* ui = MySingleton<MyUIMgr>::GetInstance();
  // The top bar comes first: it decides whether this is a new player, which the home panel reads.
  top_ = UITop::create();
  root->AddChild(top_, kTopZ);
  top_->SetDelegate(this);
  ui->RegisterUI(eUITop, top_);
  wait_ = UIWait::create();
  root->AddChild(wait_, kPanelZ);
  wait_->SetDelegate(this);
  ui->RegisterUI(eUIWait, wait_);
  notify_ = UINotify::create();
  if (notify_ != nullptr) {
    root->AddChild(notify_);
    ui->RegisterUI(eUINotify, notify_);
  }
  wait_->InitMaintainUI();
}

// The panel must not be null, so each handler checks what it created before calling this.
void WaitScene::AddBuildingPanel(UIBase* panel, int index) {
  if (vx::Node* root = MySingleton<MyScreenMgr>::GetInstance()->GetWorkRoot()) root->AddChild(panel, kPanelZ);
  MySingleton<MyUIMgr>::GetInstance()->RegisterUI(index, panel);
  panel->SetVisible(false);
}

// The panel is built once and kept, so a second click returns at once. A failed create leaves the
// pointer null, and the next click tries again.
void WaitScene::onRankingClick() {
  if (ranking_ != nullptr) return;
  ranking_ = UIRanking::create();
  if (ranking_ != nullptr) AddBuildingPanel(ranking_, eUIRanking);
}

void WaitScene::onFriendClick() {
  if (friend_ != nullptr) return;
  friend_ = UIFriend::create();
  if (friend_ != nullptr) AddBuildingPanel(friend_, eUIFriend);
}

void WaitScene::onInfoClick() {
  if (info_ != nullptr) return;
  info_ = UIInfo::create();
  if (info_ != nullptr) AddBuildingPanel(info_, eUIInfo);
}

void WaitScene::onSkillClick() {
  if (skill_ != nullptr) return;
  skill_ = UISkill::create();
  if (skill_ != nullptr) AddBuildingPanel(skill_, eUISkill);
}

void WaitScene::onNewbieClick() {
  if (newbie_ != nullptr) return;
  newbie_ = UINewbie::create();
  if (newbie_ == nullptr) return;
  // AddBuildingPanel is not used here because this panel is not hidden and takes z 50010, between
  // the other panels at 50000 and the top bar at 50500.
  if (vx::Node* root = MySingleton<MyScreenMgr>::GetInstance()->GetWorkRoot())
    root->AddChild(newbie_, kNewbieZ);
  MySingleton<MyUIMgr>::GetInstance()->RegisterUI(eUINewbie, newbie_);
}

void WaitScene::onLevelClick() {
  if (level_ != nullptr) return;
  level_ = UILevel::create();
  if (level_ != nullptr) AddBuildingPanel(level_, eUILevel);
}

void WaitScene::OnEnter() {
  vx::Layer::OnEnter();
  MySceneMgr* scenes = MySingleton<MySceneMgr>::GetInstance();
  scenes->EnterScene();
  MyUIMgr* ui = MySingleton<MyUIMgr>::GetInstance();
  MyAudioMgr* audio = MySingleton<MyAudioMgr>::GetInstance();
  bool show = true;
  if (scenes->GetChange().previous == eSceneBattle || showStagesOnEnter_) {
    // Building comes first, so that the stage list is registered under eUILevel before RunUI
    // addresses it. On a repeat visit to this line the handler does nothing and only the show
    // request counts.
    onLevelClick();
    ui->RunUI(eUILevel, eUIRunShow, &show);
  }
  if (scenes->GetChange().previous != eSceneBattle) audio->PlayEffect(ContentIds::kSoundWelcome, false);
  audio->PlayBG(ContentIds::kMusicHome);
  MyGlobalDataMgr* global = MySingleton<MyGlobalDataMgr>::GetInstance();
  if (global->playAgain_) {
    int32_t stage = global->selectedStage_;
    ui->RunUI(eUILevel, eUIRunSelectLevel, &stage);
  }
}
