// SdlView: the desktop window. It owns the SDL window and its renderer (installed on the
// director for as long as the view lives) and turns the window's events into the engine's:
// mouse and touch-screen input become touches; the left and right arrow keys hold a touch on
// the left or right half (so a match can be played from the keyboard) unless the game takes
// them as keys (an open message box moves its focus with them); losing focus or being
// minimised sends the application to the background and coming back brings it to the
// foreground; closing the window ends the director (the normal shutdown).
#pragma once

#include <memory>
#include <string>

#include "Engine/render/Renderer.h"
#include "Engine/scene/View.h"

struct SDL_Window;
union SDL_Event;

namespace vx {

class SdlView : public View {
 public:
  // Opens a resizable window of `size` pixels (0x0: about 450x800, fitted to the screen).
  // Null (and a log line) when there is no display.
  static std::unique_ptr<SdlView> Open(const std::string& title, Size size);
  ~SdlView() override;

  bool IsOpen() const override { return open_; }
  void PollEvents() override;
  Renderer& GetRenderer() { return *renderer_; }
  // Handles one event (PollEvents drains the queue through it; tests feed it directly).
  void HandleEvent(const SDL_Event& event);
  // Shuts SDL down once every view, renderer and audio backend is gone: the entry point's last
  // call, whether or not a window was opened.
  static void Quit();

  // Touch ids of the arrow-key touches, apart from every mouse and finger id.
  static constexpr int kMouseTouchId = 0;
  static constexpr int kLeftKeyTouchId = 1 << 20;
  static constexpr int kRightKeyTouchId = (1 << 20) + 1;

 private:
  SdlView(const std::string& title, Size size, SDL_Window* window, std::unique_ptr<Renderer> renderer);
  void EnterBackground();
  void EnterForeground();
  void Touch(TouchPhase phase, int id, float x, float y);
  // Where an arrow key touches: a quarter into the design from its left or right edge.
  Vec2 KeyTouchPoint(bool left) const;
  void CancelHeldTouches();

  SDL_Window* window_;
  std::unique_ptr<Renderer> renderer_;
  bool open_ = true;
  bool background_ = false;
  bool mouseDown_ = false;
  float mouseX_ = 0, mouseY_ = 0;  // where the mouse is (and its held touch, when one is held)
  bool leftKey_ = false;
  bool rightKey_ = false;
};

}  // namespace vx
