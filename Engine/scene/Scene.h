// Scene and Layer: a scene is the root of what the director shows; a layer is a full-screen
// node that game scenes put their content in. Both take the visible size as content size.
#pragma once

#include "Engine/scene/Node.h"

namespace vx {

class Scene : public Node {
 public:
  static Scene* Create();
  bool Init() override;
};

class Layer : public Node {
 public:
  static Layer* Create();
  bool Init() override;
};

}  // namespace vx
