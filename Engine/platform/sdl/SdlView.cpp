// SdlView.
#include "Engine/platform/sdl/SdlView.h"

#include <SDL.h>

#include <algorithm>

#include "Engine/base/Log.h"
#include "Engine/event/EventDispatcher.h"
#include "Engine/event/KeyEvent.h"
#include "Engine/platform/Application.h"
#include "Engine/render/RendererFactory.h"
#include "Engine/scene/Director.h"

namespace vx {

namespace {

// Opens the desktop window and feeds its input to the engine. Open creates the window and renderer
// and passes both to the view, which installs the renderer on the director until it is destroyed.
// PollEvents sends each queued event through HandleEvent, which turns pointer, finger and arrow
// input into touches and sends the wheel and some keys out as custom events. The held flags pair
// each began touch with one end or cancel, and the background flag keeps application notifications
// in matching pairs.
constexpr Size kPreferredSize{450, 800};

// About 450x800; on a smaller screen the largest size of the same shape that fits.
Size StartSize(Size wanted) {
  // A size with either side at zero or below counts as not given.
  if (wanted.width > 0 && wanted.height > 0) return wanted;
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return kPreferredSize;
  // The factor never exceeds 1, so a large screen keeps the preferred size. On a usable area of
  // 1280x720 the height decides: 720 * 0.95 / 800 = 0.855, giving about 385x684.
  const float fit =
      std::min({1.0f, usable.w * 0.95f / kPreferredSize.width, usable.h * 0.95f / kPreferredSize.height});
  return {std::max(1.0f, kPreferredSize.width * fit), std::max(1.0f, kPreferredSize.height * fit)};
}

}  // namespace

std::unique_ptr<SdlView> SdlView::Open(const std::string& title, Size size) {
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0 && SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    EngineLog(LogPriority::kError, "SdlView::Open no display (%s)", SDL_GetError());
    return nullptr;
  }
  // Touch screens send finger events; no mouse events are made up from them (or the reverse).
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  const Size start = StartSize(size);
  SDL_Window* window =
      SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                       static_cast<int>(start.width), static_cast<int>(start.height), SDL_WINDOW_RESIZABLE);
  if (window == nullptr) {
    EngineLog(LogPriority::kError, "SdlView::Open cannot open a window (%s)", SDL_GetError());
    return nullptr;
  }
  std::unique_ptr<Renderer> renderer = CreateRenderer(RendererKind::kSdl, window);
  // No view exists yet to own the window, so it has to be destroyed here.
  if (!renderer) {
    SDL_DestroyWindow(window);
    return nullptr;
  }
  int w = 0, h = 0;
  // The window system may grant another size than the one asked for, so the view starts from the
  // actual one.
  SDL_GetWindowSize(window, &w, &h);
  return std::unique_ptr<SdlView>(
      new SdlView(title, Size(static_cast<float>(w), static_cast<float>(h)), window, std::move(renderer)));
}

void SdlView::Quit() {
  SDL_Quit();
}

SdlView::SdlView(const std::string& title, Size size, SDL_Window* window, std::unique_ptr<Renderer> renderer)
    : View(title, size), window_(window), renderer_(std::move(renderer)) {
  Director::Get().SetRenderer(renderer_.get());
}

SdlView::~SdlView() {
  // Only this view's own renderer is taken off the director; one installed since then stays.
  if (Director::Get().GetRenderer() == renderer_.get()) Director::Get().SetRenderer(nullptr);
  // The renderer draws into the window, so it must go first. Left to the member's own destruction,
  // it would outlive the window.
  renderer_.reset();
  SDL_DestroyWindow(window_);
}

void SdlView::PollEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) HandleEvent(event);
}

void SdlView::HandleEvent(const SDL_Event& e) {
  // Finger positions arrive as fractions of the window, so they are scaled by this size; mouse
  // positions are already in window units.
  const Size frame = GetFrameSize();
  switch (e.type) {
    case SDL_QUIT:
      open_ = false;
      Director::Get().End();
      break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          open_ = false;
          Director::Get().End();
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
          // One switch away can raise several of these events; EnterBackground acts on the first
          // and ignores the others.
          EnterBackground();
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
          EnterForeground();
          break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          if (e.window.data1 > 0 && e.window.data2 > 0)
            SetFrameSize(Size(static_cast<float>(e.window.data1), static_cast<float>(e.window.data2)));
          break;
        default:
          break;
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID && !mouseDown_) {
        mouseDown_ = true;
        Touch(TouchPhase::kBegan, kMouseTouchId, static_cast<float>(e.button.x),
              static_cast<float>(e.button.y));
      }
      break;
    case SDL_MOUSEMOTION:
      mouseX_ = static_cast<float>(e.motion.x);  // the wheel scrolls what lies under the pointer
      mouseY_ = static_cast<float>(e.motion.y);
      if (mouseDown_) {
        Touch(TouchPhase::kMoved, kMouseTouchId, static_cast<float>(e.motion.x),
              static_cast<float>(e.motion.y));
      }
      break;
    case SDL_MOUSEBUTTONUP:
      // After a cancelled press mouseDown_ is false, so the late release does not end a touch that
      // is already over.
      if (e.button.button == SDL_BUTTON_LEFT && mouseDown_) {
        mouseDown_ = false;
        Touch(TouchPhase::kEnded, kMouseTouchId, static_cast<float>(e.button.x),
              static_cast<float>(e.button.y));
      }
      break;
    case SDL_MOUSEWHEEL: {
      // Listeners get a pointer to this local, so they must not keep it after the dispatch.
      Wheel wheel{FrameToView(mouseX_, mouseY_), static_cast<float>(e.wheel.y)};
      if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) wheel.notches = -wheel.notches;
      if (wheel.notches != 0)
        Director::Get().GetEventDispatcher().DispatchCustomEvent(kWheelEventName, &wheel);
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::kBegan
                               : e.type == SDL_FINGERUP ? TouchPhase::kEnded
                                                        : TouchPhase::kMoved;
      // Finger ids are device numbers; keep them apart from the mouse and key ids.
      const int id = 1 + static_cast<int>(static_cast<uint64_t>(e.tfinger.fingerId) % 0xFFFF);
      Touch(phase, id, e.tfinger.x * frame.width, e.tfinger.y * frame.height);
      break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // Auto-repeat is dropped, so a held key acts once.
      if (e.key.repeat != 0) break;
      const bool down = e.type == SDL_KEYDOWN;
      const SDL_Keycode key = e.key.keysym.sym;
      if (down && (key == SDLK_RETURN || key == SDLK_KP_ENTER || key == SDLK_ESCAPE)) {
        KeyPress press{key == SDLK_ESCAPE ? Key::kEscape : Key::kEnter};
        Director::Get().GetEventDispatcher().DispatchCustomEvent(kKeyEventName, &press);
        break;
      }
      if (down && (key == SDLK_UP || key == SDLK_DOWN)) {
        KeyPress press{key == SDLK_UP ? Key::kUp : Key::kDown};
        Director::Get().GetEventDispatcher().DispatchCustomEvent(kKeyEventName, &press);
        break;
      }
      // An open message box takes the left and right arrows; otherwise they hold their touch.
      if (down && (key == SDLK_LEFT || key == SDLK_RIGHT)) {
        KeyPress press{key == SDLK_LEFT ? Key::kLeft : Key::kRight};
        Director::Get().GetEventDispatcher().DispatchCustomEvent(kKeyEventName, &press);
        // The held flag stays false for a taken press, so its release finds *held == down below
        // and sends no stray end.
        if (press.taken) break;
      }
      bool* held = key == SDLK_LEFT ? &leftKey_ : key == SDLK_RIGHT ? &rightKey_ : nullptr;
      if (held == nullptr || *held == down) break;
      *held = down;
      const bool left = key == SDLK_LEFT;
      const Vec2 at = KeyTouchPoint(left);
      Touch(down ? TouchPhase::kBegan : TouchPhase::kEnded, left ? kLeftKeyTouchId : kRightKeyTouchId, at.x,
            at.y);
      break;
    }
    default:
      break;
  }
}

Vec2 SdlView::KeyTouchPoint(bool left) const {
  // Inside the drawn design area, however wide the letterbox bars are.
  const Rect vp = GetViewport();
  // With a viewport 800 wide starting at x = 100, the left key touches at 300 and the right key at
  // 700, both at mid-height.
  return {vp.origin.x + vp.size.width * (left ? 0.25f : 0.75f), vp.origin.y + vp.size.height * 0.5f};
}

void SdlView::Touch(TouchPhase phase, int id, float x, float y) {
  // The last mouse position is kept because a cancel comes with no coordinates of its own.
  if (id == kMouseTouchId) {
    mouseX_ = x;
    mouseY_ = y;
  }
  HandleTouches(phase, {RawTouch{id, x, y}});
}

void SdlView::CancelHeldTouches() {
  // Releases may go to another window once focus is lost, which would leave these touches held.
  // Clearing the flags afterwards makes a late release harmless and lets the next press begin
  // anew.
  if (mouseDown_) Touch(TouchPhase::kCancelled, kMouseTouchId, mouseX_, mouseY_);
  if (leftKey_) Touch(TouchPhase::kCancelled, kLeftKeyTouchId, KeyTouchPoint(true).x, KeyTouchPoint(true).y);
  if (rightKey_)
    Touch(TouchPhase::kCancelled, kRightKeyTouchId, KeyTouchPoint(false).x, KeyTouchPoint(false).y);
  mouseDown_ = leftKey_ = rightKey_ = false;
}

void SdlView::EnterBackground() {
  if (background_) return;
  background_ = true;
  // Touches are cancelled before the application hears of the switch, so it goes to the background
  // with no mouse or arrow-key touch held.
  CancelHeldTouches();
  if (Application* app = Application::GetInstance()) app->ApplicationDidEnterBackground();
}

void SdlView::EnterForeground() {
  // A window that gains focus without having been in the background, as may happen at start, sends
  // no notification.
  if (!background_) return;
  background_ = false;
  if (Application* app = Application::GetInstance()) app->ApplicationWillEnterForeground();
}

}  // namespace vx
