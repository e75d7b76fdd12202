// LoadingScene.
#include "Scene/LoadingScene.h"

#include "Base/MySingleton.h"
#include "PreMgr/MySceneMgr.h"

vx::Scene* LoadingScene::CreateScene() {
  vx::Scene* scene = vx::Scene::Create();
  if (auto* layer = vx::CreateNode<LoadingScene>()) scene->AddChild(layer);
  return scene;
}

bool LoadingScene::Init() {
  if (!vx::Layer::Init()) return false;
  MySingleton<MySceneMgr>::GetInstance()->InitScene(eSceneLoading, this);
  return true;
}

void LoadingScene::OnEnter() {
  vx::Layer::OnEnter();
  MySingleton<MySceneMgr>::GetInstance()->EnterScene();
}
