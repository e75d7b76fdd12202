// LogoScene.
#include "Scene/LogoScene.h"

#include "Base/MySingleton.h"
#include "Engine/scene/Action.h"
#include "Engine/scene/Director.h"
#include "Engine/scene/Sprite.h"
#include "PreMgr/MySceneMgr.h"
#include "PreMgr/MyScreenMgr.h"
#include "Scene/LoadingScene.h"

// Shows the logo once at launch, then hands over to the loading scene. Init places the sprite
// under the work root, and OnEnter starts a fade sequence on it whose last step calls
// changeToHomeScene.
vx::Scene* LogoScene::CreateScene() {
  vx::Scene* scene = vx::Scene::Create();
  if (auto* layer = vx::CreateNode<LogoScene>()) scene->AddChild(layer);
  return scene;
}

bool LogoScene::Init() {
  if (!vx::Layer::Init()) return false;
  MySingleton<MySceneMgr>::GetInstance()->InitScene(eSceneLogo, this);
  MyScreenMgr* screen = MySingleton<MyScreenMgr>::GetInstance();
  logo_ = vx::Sprite::Create("Logo.png");
  logo_->SetPosition(screen->designAnchors_[eAnchorCenter]);
  if (vx::Node* root = screen->GetWorkRoot()) root->AddChild(logo_);
  return true;
}

void LogoScene::OnEnter() {
  vx::Layer::OnEnter();
  MySingleton<MySceneMgr>::GetInstance()->EnterScene();
  // The logo starts transparent, so it does not flash at full strength before the fade begins.
  logo_->SetOpacity(0);
  vx::Action* fadeIn = vx::FadeIn::Create(1.0f);
  // One second in, one second at rest and one second out. The callback stands last, so the scene
  // changes about three seconds after entering.
  logo_->RunAction(vx::Sequence::Create({fadeIn, vx::DelayTime::Create(1.0f), fadeIn->Reverse(),
                                         vx::CallFunc::Create([this] { changeToHomeScene(); })}));
}

void LogoScene::changeToHomeScene() {
  vx::Director::Get().ReplaceScene(LoadingScene::CreateScene());
}

void LogoScene::menuCloseCallback() {
  vx::Director::Get().End();
}
