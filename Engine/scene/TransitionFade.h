// TransitionFade: a scene that fades the old scene out to a colour and the new one in. The
// old scene stays on stage for the first half and exits at the midpoint, where the new scene
// (already built) enters; at the end the director makes the new scene the running one.
#pragma once

#include "Engine/scene/Scene.h"

namespace vx {

class TransitionFade : public Scene {
 public:
  static TransitionFade* Create(float duration, Scene* inScene, Color3B color);
  ~TransitionFade() override;

  void SetOutScene(Scene* outScene);
  void OnEnter() override;
  Node* GetShownScene() const;
  uint8_t GetOverlayOpacity() const;
  Color3B GetFadeColor() const { return color_; }
  void Tick(float dt);

 private:
  TransitionFade(float duration, Scene* inScene, Color3B color);
  float duration_;
  float elapsed_ = 0;
  bool swapped_ = false;
  bool finished_ = false;
  Scene* in_;             // retained
  Scene* out_ = nullptr;  // retained
  Color3B color_;
};

}  // namespace vx
