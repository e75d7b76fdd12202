// Scene and Layer.
#include "Engine/scene/Scene.h"

#include "Engine/scene/Director.h"

namespace vx {

Scene* Scene::Create() {
  return CreateNode<Scene>();
}

bool Scene::Init() {
  // The size is read once, during Init, so this code does not follow a visible size that changes
  // later.
  SetContentSize(Director::Get().GetVisibleSize());
  return true;
}

Layer* Layer::Create() {
  return CreateNode<Layer>();
}

bool Layer::Init() {
  SetContentSize(Director::Get().GetVisibleSize());
  return true;
}

}  // namespace vx
