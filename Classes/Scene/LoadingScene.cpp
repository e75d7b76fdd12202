// LoadingScene.
#include "Scene/LoadingScene.h"

#include <cstdio>

#include "Base/MyDebug.h"
#include "Base/MyEvent.h"
#include "Base/MySingleton.h"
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
#include "Engine/assets/FileUtils.h"
#include "Engine/platform/Settings.h"
#include "Engine/platform/UrlOpener.h"
#include "Engine/scene/Director.h"
#include "Engine/ui/LayoutReader.h"
#include "Engine/ui/Text.h"
#include "Engine/ui/TimelineCache.h"
#include "Keep/MyRoleKeep.h"
#include "Keep/MySetKeep.h"
#include "PreMgr/MyResourceMgr.h"
#include "PreMgr/MySceneMgr.h"
#include "PreMgr/MyScreenMgr.h"
#include "Scene/WaitScene.h"
#include "Service/MyFBMgr.h"
#include "Service/MyPlatformInterfaceMgr.h"
#include "Service/MyServiceMgr.h"

namespace {
// Shows the loading layout, brings the content up to date when there is a network, then sets up
// the managers and moves on to the home scene. Init builds the nodes, and OnEnter starts the
// updater or skips it. The update's outcomes, except a required new app, lead to
// onAssetsUpdateFinish, which starts the CreateStep timer. The last step starts the preload walk,
// whose progress returns through OnEventLoadUpdate until 100 calls OnLoadFinish. The percent label
// serves both the download and the preload, while step_ and finished_ keep the later stages from
// running twice.
constexpr const char* kLayout = "UI/Loading.csb";
constexpr const char* kAnimLayout = "UI/GLoadingAnim.csb";
constexpr const char* kVersion = "Version_Number";
constexpr const char* kContentVersion = "Version_Number_1";
constexpr const char* kLoadingAnim = "Loading";
constexpr const char* kAnimRoot = "LoadingAnim_UI";
constexpr const char* kMessage = "LoadingMessage";
constexpr const char* kMessageButton = "MessageY_Y";
constexpr const char* kNodes[] = {kVersion, kContentVersion};
constexpr const char* kAnimations[] = {kLoadingAnim};
constexpr const char* kAnimNodes[] = {kAnimRoot, kMessage, kMessageButton};
constexpr ContentNeeds::Layout kNeeds[] = {{kLayout, kNodes, kAnimations}, {kAnimLayout, kAnimNodes, {}}};

constexpr const char* kStepKey = "LoadingScene::CreateStep";
constexpr float kStepInterval = 1.0f / 60;
constexpr float kFontSize = 24;
// The labels stand at 268 and 298, so the file name is 30 units above the percentage.
constexpr float kPercentY = 568 - 300;
constexpr float kFileNameY = 568 - 270;
constexpr float kLabelX = 320;
constexpr float kFirstPercent = 24.6f;
constexpr vx::Color4B kLabelOutline{34, 24, 84, 255};

// A white label with a dark outline: the two labels stand one line apart over the night sky and
// the hills, and the outline keeps each line apart from the other and from the art beneath.
vx::ui::Text* Label(float y) {
  vx::ui::Text* label = vx::ui::Text::Create();
  label->SetFontSize(kFontSize);
  label->SetTextColor({255, 255, 255, 255});
  label->EnableOutline(kLabelOutline, 1);
  label->SetPosition({kLabelX, y});
  return label;
}

// Drops the returned instance; the call is made only so that the manager exists from here on.
template <typename T>
void GetInstances() {
  MySingleton<T>::GetInstance();
}
}  // namespace

vx::Scene* LoadingScene::CreateScene() {
  vx::Scene* scene = vx::Scene::Create();
  // If the layer cannot be created, the caller still gets a scene, but an empty one.
  if (auto* layer = vx::CreateNode<LoadingScene>()) scene->AddChild(layer);
  return scene;
}

std::span<const ContentNeeds::Layout> LoadingScene::LayoutNeeds() {
  return kNeeds;
}

bool LoadingScene::Init() {
  if (!vx::Layer::Init()) return false;
  // The scene must be announced before the work root is asked for, because MyScreenMgr builds a
  // new root in answer to the scene change.
  MySingleton<MySceneMgr>::GetInstance()->InitScene(eSceneLoading, this);
  vx::Node* root = MySingleton<MyScreenMgr>::GetInstance()->GetWorkRoot();
  // Without a work root the layout goes straight onto this layer, unscaled.
  if (root == nullptr) root = this;

  finder_.SetWhere(kLayout);
  vx::Node* layout = vx::ui::LayoutReader::CreateNode(kLayout);
  root->AddChild(layout);
  vx::ui::ActionTimeline* timeline = vx::ui::TimelineCache::Get().CreateAction(kLayout);
  layout->RunAction(timeline);
  timeline->Play(kLoadingAnim, true);

  layout->AddChild(vx::ui::LayoutReader::CreateNode(kAnimLayout));
  // The lookups are nested: the message is searched for under this node and the button under the
  // message, so their order matters.
  vx::Node* anim = finder_.Find<vx::Node>(layout, kAnimRoot);
  message_ = finder_.Find<vx::Node>(anim, kMessage);
  // Stays hidden unless the updater reports that a new app is required.
  message_->SetVisible(false);
  messageButton_ = finder_.Find<vx::ui::Widget>(message_, kMessageButton);
  messageButton_->AddTouchEventListener(
      [this](vx::Ref* sender, vx::ui::TouchEventType type) { UITouchEventEvent(sender, type); });
  vx::ui::ActionTimeline* animTimeline = vx::ui::TimelineCache::Get().CreateAction(kAnimLayout);
  anim->RunAction(animTimeline);
  animTimeline->GotoFrameAndPlay(0, true);

  percent_ = Label(kPercentY);
  // The setters ignore a label that is still null, so each label is created before its text is
  // set. This one reads "Loading Percent = 24.6" until the first progress report replaces it.
  SetPercent(kFirstPercent);
  root->AddChild(percent_);
  fileName_ = Label(kFileNameY);
  SetFileName("patch.dat");
  root->AddChild(fileName_);

  MyPlatformInterfaceMgr* platform = MyPlatformInterfaceMgr::GetInstance();
  platform->PrepareAd();
  platform->ShowAdBanner(true);
  // Zero-filled, so the label gets an empty string if the call writes nothing.
  char appVersion[MyPlatformInterfaceMgr::kVersionSize] = {};
  platform->GetAppVersion(appVersion, sizeof appVersion);
  finder_.Find<vx::ui::Text>(layout, kVersion)->SetString(appVersion);
  version_ = finder_.Find<vx::ui::Text>(layout, kContentVersion);
  return true;
}

void LoadingScene::OnEnter() {
  vx::Layer::OnEnter();
  // Listening starts before any stage that can send progress, and OnExit ends it.
  RegistEventLoadUpdate();
  MySingleton<MySceneMgr>::GetInstance()->EnterScene();
  // With no network the updater is never created, so updater_ stays null and the content version
  // label keeps the layout's text.
  if (!MySingleton<MyServiceMgr>::GetInstance()->IsNetworkLink()) {
    onAssetsUpdateFinish();
    return;
  }
  updater_ = vx::AssetsUpdater::Create(MyConst::kLocalManifest,
                                       vx::FileUtils::Get().GetWritablePath() + MyConst::kContentDir);
  // No usable local manifest means nothing to compare with the server, so loading goes on with the
  // content at hand.
  if (updater_ == nullptr || !updater_->IsLocalManifestLoaded()) {
    onAssetsUpdateFinish();
    return;
  }
  version_->SetString(std::to_string(updater_->GetLocalDataVersion()));
  updater_->SetListener([this](const vx::AssetsEvent& event) { onAssetsEvent(event); });
  updater_->Update();
}

void LoadingScene::OnExit() {
  Unregister();
  // The listener captures this layer, so it is detached before the layer leaves the stage; a late
  // event would otherwise call into it.
  if (updater_ != nullptr) updater_->SetListener(nullptr);
  vx::Layer::OnExit();
}

void LoadingScene::onAssetsEvent(const vx::AssetsEvent& event) {
  using vx::AssetsEvent;
  switch (event.code) {
    case AssetsEvent::eNewVersionFound:
      version_->SetString(std::to_string(event.remoteDataVersion));
      break;
    case AssetsEvent::eUpdateProgression: {
      // Names the file only for the two control files: 42.5 percent of the manifest shows as
      // "Manifest file: 42.50%", other downloads as "42.50%".
      const char* what = event.asset == AssetsEvent::eAssetVersionFile ? "Version file: "
                         : event.asset == AssetsEvent::eAssetManifest  ? "Manifest file: "
                                                                       : "";
      char text[64];
      std::snprintf(text, sizeof text, "%s%.2f%%", what, static_cast<double>(event.percent));
      if (percent_ != nullptr) percent_->SetString(text);
      break;
    }
    // Results of single files change nothing here; the event that closes the whole update decides
    // how to go on.
    case AssetsEvent::eAssetUpdated:
    case AssetsEvent::eUpdateAssetError:
    case AssetsEvent::eDecompressFail:
      break;
    case AssetsEvent::eUpdateFailed:
      // Retried after a growing delay; once the tries are used up, go on as without the update.
      if (updater_ == nullptr || !updater_->DownloadFailedAssets()) onAssetsUpdateFinish();
      break;
    // The one outcome that does not continue loading: the scene stays here with the message shown,
    // and its button opens the store page again.
    case AssetsEvent::eNewAppRequired:
      OpenStorePage();
      message_->SetVisible(true);
      break;
    // Failure to get a manifest ends the update just as success does, so a server problem does not
    // keep the player out.
    case AssetsEvent::eNoLocalManifest:
    case AssetsEvent::eManifestDownloadFail:
    case AssetsEvent::eManifestParseFail:
    case AssetsEvent::eAlreadyUpToDate:
    case AssetsEvent::eUpdateFinished:
      onAssetsUpdateFinish();
      break;
    default:
      MySingleton<MyDebug>::GetInstance()->Error(eResultUnsupported,
                                                 "LoadingScene::onAssetsEvent unsupport %d", event.code);
      break;
  }
}

void LoadingScene::onAssetsUpdateFinish() {
  // Several events may end the update, and a second call while the steps are running must not
  // start another timer. A call after the steps are done does start one, which CreateStep stops in
  // its default branch.
  if (IsScheduled(kStepKey)) return;
  Schedule([this](float dt) { CreateStep(dt); }, kStepInterval, kStepKey);
}

void LoadingScene::CreateStep(float dt) {
  (void)dt;
  // One case runs per tick, so frames can be drawn between the groups of managers. Within this
  // scene the data tables are first asked for here, after the update stage is over.
  switch (step_) {
    case 0:
      GetInstances<MySubjectDataMgr>();
      GetInstances<MyStageDataMgr>();
      GetInstances<MyRoleDataMgr>();
      GetInstances<MySkillDataMgr>();
      GetInstances<MyLevelDataMgr>();
      GetInstances<MyAchieveDataMgr>();
      GetInstances<MyMsgDataMgr>();
      GetInstances<MyMaintainDataMgr>();
      GetInstances<MyAudioDataMgr>();
      GetInstances<MyNotifyDataMgr>();
      GetInstances<MyMissionDataMgr>();
      break;
    case 1:
      MySingleton<MySetKeep>::GetInstance()->Create();
      MySingleton<MyRoleKeep>::GetInstance()->Create();
      break;
    case 2:
      // The manager's constructor reads the preload list, so the rows are in place before the last
      // step calls Check.
      MySingleton<MyResourceMgr>::GetInstance()->Create();
      MySingleton<MyServiceMgr>::GetInstance()->Create();
      MySingleton<MyFBMgr>::GetInstance()->Create();
      MyPlatformInterfaceMgr::GetInstance();
      break;
    case kLastStep:
      Unschedule(kStepKey);
      ++step_;  // counted before preloading may report 100 and leave the scene
      // With no rows to load, Check reports 100 within this call and the scene change is requested
      // before it returns, so nothing may follow it here.
      MySingleton<MyResourceMgr>::GetInstance()->Check();
      return;
    default:
      // Loading ran once already this run: nothing more to build.
      Unschedule(kStepKey);
      return;
  }
  ++step_;
}

void LoadingScene::OnEventLoadUpdate(vx::EventCustom* event) {
  if (event == nullptr || event->GetUserData() == nullptr) return;
  // Copies the number at once, because the payload points at a variable of the sender that lives
  // only as long as the dispatch.
  const int32_t percent = *static_cast<int32_t*>(event->GetUserData());
  char text[64];
  std::snprintf(text, sizeof text, "Loading Resource %d%%", percent);
  if (percent_ != nullptr) percent_->SetString(text);
  // Reports below 100 only change the label, for example to "Loading Resource 33%".
  if (percent >= 100) OnLoadFinish();
}

void LoadingScene::OnLoadFinish() {
  if (finished_) return;  // one home scene, however many reports say 100
  finished_ = true;
  vx::Director::Get().ReplaceScene(WaitScene::CreateScene());
}

void LoadingScene::SetPercent(float percent) {
  char text[64];
  std::snprintf(text, sizeof text, "Loading Percent = %3.1f", static_cast<double>(percent));
  if (percent_ != nullptr) percent_->SetString(text);
}

void LoadingScene::SetFileName(const std::string& name) {
  if (fileName_ != nullptr) fileName_->SetString(name);
}

void LoadingScene::UITouchEventEvent(vx::Ref* sender, vx::ui::TouchEventType type) {
  // Acts when the touch is released on the button, not when it begins, so one tap opens the page
  // once.
  if (type == vx::ui::TouchEventType::kEnded && sender == messageButton_) OpenStorePage();
}

void LoadingScene::OpenStorePage() {
  vx::UrlOpener::Open(vx::Settings::Get().GetString("storeUrl"));
}
