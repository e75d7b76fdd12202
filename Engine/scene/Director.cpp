// Director: the frame loop and scene replacement.
#include "Engine/scene/Director.h"

#include <climits>

#include "Engine/assets/SpriteFrameCache.h"
#include "Engine/assets/TextureCache.h"
#include "Engine/base/Log.h"
#include "Engine/base/Ref.h"
#include "Engine/event/EventDispatcher.h"
#include "Engine/render/Renderer.h"
#include "Engine/scene/ActionManager.h"
#include "Engine/scene/Scene.h"
#include "Engine/scene/Scheduler.h"
#include "Engine/scene/TransitionFade.h"
#include "Engine/scene/View.h"

namespace vx {

namespace {
// The action manager runs before every other per-frame update.
constexpr int kActionManagerPriority = INT_MIN;
}  // namespace

Director& Director::Get() {
  // Never destroyed: node destructors that run during process exit still reach it.
  static Director* director = new Director();
  return *director;
}

Director::Director()
    : scheduler_(std::make_unique<Scheduler>()),
      actionManager_(std::make_unique<ActionManager>()),
      eventDispatcher_(std::make_unique<EventDispatcher>()) {
  // The manager's own address is the target key, and the lowest int as priority sorts it ahead of
  // updates with any higher priority. The lambda may capture this because the director is never
  // deleted.
  scheduler_->ScheduleUpdate(actionManager_.get(), kActionManagerPriority, false,
                             [this](float dt) { actionManager_->Update(dt); });
}

void Director::SetView(std::unique_ptr<View> view) {
  view_ = std::move(view);
}

Size Director::GetVisibleSize() const {
  return view_ ? view_->GetVisibleSize() : Size();
}

Vec2 Director::GetVisibleOrigin() const {
  return view_ ? view_->GetVisibleOrigin() : Vec2();
}

void Director::RunWithScene(Scene* scene) {
  if (running_ != nullptr) {
    EngineLog(LogPriority::kWarn, "Director::RunWithScene a scene is already running; replacing it");
  }
  ReplaceScene(scene);
}

void Director::ReplaceScene(Scene* scene) {
  if (scene == nullptr) {
    EngineLog(LogPriority::kWarn, "Director::ReplaceScene null scene ignored");
    return;
  }
  // Retained before the pending scene is released, so asking twice for the same scene cannot drop
  // its last reference. Of several requests before the switch, the last one wins.
  scene->Retain();
  if (next_) next_->Release();
  next_ = scene;
}

void Director::ReplaceScene(Scene* scene, float fadeSeconds, Color3B color) {
  if (fadeSeconds <= 0) {
    ReplaceScene(scene);
    return;
  }
  ReplaceScene(TransitionFade::Create(fadeSeconds, scene, color));
}

// Moves the pending scene on stage. The reference taken in ReplaceScene passes from next_ to
// running_, so nothing is retained here; next_ must not be null.
void Director::SetNextScene() {
  Scene* incoming = next_;
  next_ = nullptr;
  auto* transition = dynamic_cast<TransitionFade*>(incoming);
  Scene* outgoing = running_;
  running_ = incoming;
  // Or-ed so that a flag set by FinishTransition earlier in the frame survives. The very first
  // scene has no predecessor and triggers no picture cleanup.
  sceneEnded_ = sceneEnded_ || outgoing != nullptr;
  if (transition) {
    // The outgoing scene stays on stage until the transition's midpoint.
    transition->SetOutScene(outgoing);
    if (outgoing) outgoing->Release();
    transition->OnEnter();
    return;
  }
  if (outgoing) {
    // running_ already names the incoming scene while these callbacks run. The release comes last
    // because it may destroy the outgoing scene.
    outgoing->OnExitTransitionDidStart();
    outgoing->OnExit();
    outgoing->Cleanup();
    outgoing->Release();
  }
  incoming->OnEnter();
  incoming->OnEnterTransitionDidFinish();
}

// Puts the faded-in scene on stage in place of its transition. It gets only the "did finish" call
// here, not OnEnter.
void Director::FinishTransition(Scene* inScene) {
  sceneEnded_ = true;
  // The director needs its own reference before it lets go of the transition below.
  inScene->Retain();
  Scene* transition = running_;
  running_ = inScene;
  inScene->OnEnterTransitionDidFinish();
  if (transition) {
    transition->OnExit();
    transition->Release();
  }
}

Node* Director::GetSceneToDraw() const {
  if (auto* t = dynamic_cast<TransitionFade*>(running_)) return t->GetShownScene();
  return running_;
}

uint8_t Director::GetFadeOpacity() const {
  if (auto* t = dynamic_cast<TransitionFade*>(running_)) return t->GetOverlayOpacity();
  return 0;
}

Color3B Director::GetFadeColor() const {
  if (auto* t = dynamic_cast<TransitionFade*>(running_)) return t->GetFadeColor();
  return {0, 0, 0};
}

void Director::MainLoop(float dt) {
  // Checked before the animation flag, so End also takes effect while the animation is stopped.
  if (endRequested_) {
    Purge();
    return;
  }
  if (!animating_) return;
  // Runs actions, updates, timers and queued functions first, so a scene they ask for can take the
  // stage and be drawn in this same frame.
  scheduler_->Update(dt);
  // A scene asked for during a fade waits for its end: started now, it would be undone when the
  // older fade finished and made its own scene the running one.
  if (next_ && dynamic_cast<TransitionFade*>(running_) == nullptr) SetNextScene();
  if (renderer_) DrawScene();
  if (renderHook_) renderHook_(*this);
  // Drained only after drawing and the hook, so objects autoreleased during the frame last until
  // its end. The picture cleanup follows, once those references are gone.
  AutoreleasePool::Current().Drain();
  if (sceneEnded_) {
    sceneEnded_ = false;
    // The pictures only the scene that went showed are let go (sheets loaded ahead stay).
    SpriteFrameCache::Get().RemoveUnusedPictures();
    TextureCache::Get().RemoveUnusedTextures();
  }
  ++frames_;
}

Affine Director::GetDesignToWindowTransform() const {
  if (!view_) return Affine{1, 0, 0, -1, 0, 0};
  const Rect vp = view_->GetViewport();
  const float designHeight = view_->GetDesignResolutionSize().height;
  // Flips y. With scale 2, design height 600 and viewport top 60, design y 0 maps to 60 + 1200 =
  // 1260 and y 600 maps to 60.
  return Affine{view_->GetScaleX(),  0,           0,
                -view_->GetScaleY(), vp.origin.x, vp.origin.y + designHeight * view_->GetScaleY()};
}

void Director::DrawScene() {
  if (!renderer_) return;
  const Size frame = view_ ? view_->GetFrameSize() : Size();
  renderer_->BeginFrame(static_cast<int>(frame.width), static_cast<int>(frame.height));
  renderer_->Clear({0, 0, 0, 255});
  if (Node* scene = GetSceneToDraw(); scene && view_) {
    const Affine root = GetDesignToWindowTransform();
    // The letterbox bars stay clear: nothing draws outside the design area.
    renderer_->PushClip(view_->GetViewport());
    scene->Visit(*renderer_, root, 1.0f);
    // Drawn after the scene and inside the same clip, so the fade covers the design area but not
    // the bars.
    if (const uint8_t fade = GetFadeOpacity(); fade > 0) {
      const Color3B c = GetFadeColor();
      const Size design = view_->GetDesignResolutionSize();
      renderer_->DrawSolidRect(Rect(0, 0, design.width, design.height), root, {c.r, c.g, c.b, fade});
    }
    renderer_->PopClip();
  }
  renderer_->EndFrame();
}

void Director::Purge() {
  // MainLoop comes here on each call once the end is requested; the scenes are torn down just
  // once.
  if (ended_) return;
  ended_ = true;
  if (next_) {
    // A pending scene never entered, so it is released without exit calls.
    next_->Release();
    next_ = nullptr;
  }
  if (running_) {
    Scene* scene = running_;
    running_ = nullptr;
    scene->OnExitTransitionDidStart();
    scene->OnExit();
    scene->Cleanup();
    scene->Release();
  }
  AutoreleasePool::Current().Drain();
}

void Director::Reset() {
  // ended_ must be false here, or Purge would return at once and leave the scenes alive.
  endRequested_ = false;
  ended_ = false;
  if (running_ || next_) {
    endRequested_ = true;
    Purge();
    endRequested_ = false;
    ended_ = false;
  }
  AutoreleasePool::Current().Drain();
  animating_ = true;
  frames_ = 0;
  renderHook_ = nullptr;
  renderer_ = nullptr;
  // Dropped after the scenes, whose exit callbacks can still ask for the visible size.
  view_.reset();
}

}  // namespace vx
