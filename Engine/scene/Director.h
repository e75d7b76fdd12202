// Director: owns the frame loop's parts (scheduler, action manager, event dispatcher), the
// view, and the running scene. Scene replacement is deferred to the next frame: the new scene
// is already built (its init ran) when the old one exits, and only then does the new one
// enter. With a fade, the old scene exits at the darkest moment and the new one enters there.
#pragma once

#include <functional>
#include <memory>

#include "Engine/base/Affine.h"
#include "Engine/base/Types.h"

namespace vx {

class ActionManager;
class EventDispatcher;
class Node;
class Renderer;
class Scene;
class Scheduler;
class TransitionFade;
class View;

class Director {
 public:
  using RenderHook = std::function<void(Director&)>;

  // The one director; it lives until process exit (nodes still reach it from destructors).
  static Director& Get();

  Scheduler& GetScheduler() { return *scheduler_; }
  ActionManager& GetActionManager() { return *actionManager_; }
  EventDispatcher& GetEventDispatcher() { return *eventDispatcher_; }

  void SetView(std::unique_ptr<View> view);
  View* GetView() const { return view_.get(); }
  Size GetVisibleSize() const;
  Vec2 GetVisibleOrigin() const;
  Size GetWinSize() const { return GetVisibleSize(); }

  void RunWithScene(Scene* scene);
  void ReplaceScene(Scene* scene);
  void ReplaceScene(Scene* scene, float fadeSeconds, Color3B color = {0, 0, 0});
  // The scene on stage (during a fade: the transition's scene being shown).
  Scene* GetRunningScene() const { return running_; }
  // What a renderer should draw this frame and the fade overlay over it (0 none, 255 full).
  Node* GetSceneToDraw() const;
  uint8_t GetFadeOpacity() const;
  Color3B GetFadeColor() const;

  void SetAnimationInterval(double seconds) { animationInterval_ = seconds; }
  double GetAnimationInterval() const { return animationInterval_; }
  void StopAnimation() { animating_ = false; }
  void StartAnimation() { animating_ = true; }
  bool IsAnimating() const { return animating_; }
  void SetDisplayStats(bool on) { displayStats_ = on; }
  bool IsDisplayStats() const { return displayStats_; }

  // Asks the loop to stop; the scenes are released at the next MainLoop.
  void End() { endRequested_ = true; }
  bool IsEndRequested() const { return endRequested_; }
  bool HasEnded() const { return ended_; }

  // One frame: timers and updates, a pending scene change, drawing, the autorelease pool.
  // Does nothing while the animation is stopped (background).
  void MainLoop(float dt);
  uint64_t GetTotalFrames() const { return frames_; }
  void SetRenderHook(RenderHook hook) { renderHook_ = std::move(hook); }
  // The renderer every frame draws through (not owned; null draws nothing). Each frame clears
  // the target, draws the scene into the view's letterboxed viewport and the fade over it.
  void SetRenderer(Renderer* renderer) { renderer_ = renderer; }
  Renderer* GetRenderer() const { return renderer_; }
  // Maps design points (origin bottom-left) to window pixels (origin top-left) for the view.
  Affine GetDesignToWindowTransform() const;
  // Draws the current frame through the renderer (when one is set) without stepping time: a
  // run that draws only the frames it keeps draws its last one so.
  void DrawScene();

  // Drops the scenes and the view and restarts the frame count: a clean director for the next
  // run or test. Listeners and timers belong to their owners, who remove them.
  void Reset();

 private:
  friend class TransitionFade;
  Director();
  void SetNextScene();
  void Purge();
  void FinishTransition(Scene* inScene);

  std::unique_ptr<Scheduler> scheduler_;
  std::unique_ptr<ActionManager> actionManager_;
  std::unique_ptr<EventDispatcher> eventDispatcher_;
  std::unique_ptr<View> view_;
  Scene* running_ = nullptr;  // retained
  Scene* next_ = nullptr;     // retained
  double animationInterval_ = 1.0 / 60;
  bool animating_ = true;
  bool displayStats_ = false;
  bool endRequested_ = false;
  bool ended_ = false;
  bool sceneEnded_ = false;  // a scene went this frame: unused pictures go after the frame
  uint64_t frames_ = 0;
  RenderHook renderHook_;
  Renderer* renderer_ = nullptr;
};

}  // namespace vx
