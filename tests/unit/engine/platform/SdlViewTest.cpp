// The desktop window's events, on SDL's dummy video driver: mouse, finger and arrow-key input
// arrive as touches in view points, focus and minimising move the application between
// background and foreground, and closing the window ends the director. The window's renderer
// draws the running scene and can keep a frame.
#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "Engine/event/Event.h"
#include "Engine/event/EventDispatcher.h"
#include "Engine/event/KeyEvent.h"
#include "Engine/platform/Application.h"
#include "Engine/platform/sdl/SdlView.h"
#include "Engine/render/sdl/SdlRenderer.h"
#include "Engine/scene/Director.h"
#include "Engine/scene/Scene.h"
#include "support/RenderTestSupport.h"

namespace {

struct RecordingApp : vx::Application {
  std::vector<std::string> calls;
  bool ApplicationDidFinishLaunching() override { return true; }
  void ApplicationDidEnterBackground() override { calls.push_back("background"); }
  void ApplicationWillEnterForeground() override { calls.push_back("foreground"); }
};

struct Seen {
  char phase;
  int id;
  vx::Vec2 at;
};

class SdlViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto view = vx::SdlView::Open("test", {400, 800});
    ASSERT_NE(view, nullptr) << SDL_GetError();
    view_ = view.get();
    vx::Director& d = vx::Director::Get();
    d.SetView(std::move(view));
    d.GetView()->SetDesignResolutionSize(200, 400, vx::ResolutionPolicy::kShowAll);
    listener_ = vx::EventListenerTouchAllAtOnce::Create();
    auto record = [this](char phase) {
      return [this, phase](const std::vector<vx::Touch*>& touches) {
        for (const vx::Touch* t : touches) seen_.push_back({phase, t->GetId(), t->GetLocation()});
      };
    };
    listener_->onTouchesBegan = record('b');
    listener_->onTouchesMoved = record('m');
    listener_->onTouchesEnded = record('e');
    listener_->onTouchesCancelled = record('c');
    d.GetEventDispatcher().AddEventListenerWithFixedPriority(listener_, 1);
  }
  void TearDown() override {
    vx::Director::Get().GetEventDispatcher().RemoveEventListener(listener_);
    vx::Director::Get().Reset();
  }
  // SDL's display-less driver, whatever the machine has: these tests feed events themselves.
  static void SetUpTestSuite() { SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy"); }
  // The video subsystem holds on to what its drivers allocated until SDL is shut down.
  static void TearDownTestSuite() { SDL_Quit(); }

  static SDL_Event Window(SDL_WindowEventID id) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = static_cast<Uint8>(id);
    return e;
  }
  static SDL_Event Mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = x;
      e.motion.y = y;
    } else {
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = x;
      e.button.y = y;
    }
    return e;
  }
  static SDL_Event Key(Uint32 type, SDL_Keycode key, int repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    e.key.repeat = static_cast<Uint8>(repeat);
    return e;
  }

  vx::SdlView* view_ = nullptr;
  vx::EventListenerTouchAllAtOnce* listener_ = nullptr;
  std::vector<Seen> seen_;
};

TEST_F(SdlViewTest, MouseAndFingersBecomeTouchesInViewPoints) {
  // 400x800 pixels show a 200x400 design at scale 2; y flips to grow upwards.
  view_->HandleEvent(Mouse(SDL_MOUSEBUTTONDOWN, 100, 700));
  view_->HandleEvent(Mouse(SDL_MOUSEMOTION, 120, 600));
  view_->HandleEvent(Mouse(SDL_MOUSEBUTTONUP, 120, 600));
  view_->HandleEvent(Mouse(SDL_MOUSEMOTION, 10, 10));  // no button held: nothing
  SDL_Event finger{};
  finger.type = SDL_FINGERDOWN;
  finger.tfinger.fingerId = 7;
  finger.tfinger.x = 0.5f;
  finger.tfinger.y = 0.25f;
  view_->HandleEvent(finger);
  finger.type = SDL_FINGERUP;
  view_->HandleEvent(finger);

  ASSERT_EQ(seen_.size(), 5u);
  EXPECT_EQ(seen_[0].phase, 'b');
  EXPECT_EQ(seen_[0].at, vx::Vec2(50, 50));
  EXPECT_EQ(seen_[1].phase, 'm');
  EXPECT_EQ(seen_[1].at, vx::Vec2(60, 100));
  EXPECT_EQ(seen_[2].phase, 'e');
  EXPECT_EQ(seen_[3].phase, 'b');
  EXPECT_NE(seen_[3].id, seen_[0].id);
  EXPECT_EQ(seen_[3].at, vx::Vec2(100, 300));
  EXPECT_EQ(seen_[4].phase, 'e');
  EXPECT_EQ(view_->ActiveTouchCount(), 0u);
}

TEST_F(SdlViewTest, ArrowKeysHoldATouchOnTheirHalf) {
  // A window much wider than the design: the key touches still land inside the design.
  SDL_Event resize = Window(SDL_WINDOWEVENT_SIZE_CHANGED);
  resize.window.data1 = 2000;
  resize.window.data2 = 800;
  view_->HandleEvent(resize);
  view_->HandleEvent(Key(SDL_KEYDOWN, SDLK_LEFT));
  view_->HandleEvent(Key(SDL_KEYDOWN, SDLK_LEFT, 1));  // key repeat: still the same touch
  view_->HandleEvent(Key(SDL_KEYDOWN, SDLK_RIGHT));
  EXPECT_EQ(view_->ActiveTouchCount(), 2u);
  view_->HandleEvent(Key(SDL_KEYUP, SDLK_LEFT));
  view_->HandleEvent(Key(SDL_KEYUP, SDLK_RIGHT));
  view_->HandleEvent(Key(SDL_KEYDOWN, SDLK_SPACE));  // other keys touch nothing

  ASSERT_EQ(seen_.size(), 4u);
  EXPECT_EQ(seen_[0].phase, 'b');
  EXPECT_EQ(seen_[0].at, vx::Vec2(50, 200));
  EXPECT_EQ(seen_[1].phase, 'b');
  EXPECT_EQ(seen_[1].at, vx::Vec2(150, 200));
  EXPECT_EQ(seen_[2].phase, 'e');
  EXPECT_EQ(seen_[2].id, seen_[0].id);
  EXPECT_EQ(seen_[3].id, seen_[1].id);
}

// Enter, Escape and the arrows go to the game as keys. Enter, Escape, up and down touch nothing;
// the left and right arrows hold their touch unless a listener (an open message box) takes them.
TEST_F(SdlViewTest, KeysAreHandedToTheGameAndATakenArrowTouchesNothing) {
  std::vector<vx::Key> keys;
  bool take = false;
  auto* listener = vx::Director::Get().GetEventDispatcher().AddCustomEventListener(
      vx::kKeyEventName, [&](vx::EventCustom* e) {
        auto* press = static_cast<vx::KeyPress*>(e->GetUserData());
        keys.push_back(press->key);
        press->taken = take;
      });
  for (SDL_Keycode key : {SDLK_RETURN, SDLK_KP_ENTER, SDLK_ESCAPE, SDLK_UP, SDLK_DOWN}) {
    view_->HandleEvent(Key(SDL_KEYDOWN, key));
    view_->HandleEvent(Key(SDL_KEYDOWN, key, 1));  // a repeat is no second press
    view_->HandleEvent(Key(SDL_KEYUP, key));
  }
  EXPECT_TRUE(seen_.empty());
  for (bool taken : {true, false}) {
    take = taken;
    view_->HandleEvent(Key(SDL_KEYDOWN, SDLK_LEFT));
    view_->HandleEvent(Key(SDL_KEYUP, SDLK_LEFT));
    view_->HandleEvent(Key(SDL_KEYDOWN, SDLK_RIGHT));
    view_->HandleEvent(Key(SDL_KEYUP, SDLK_RIGHT));
    EXPECT_EQ(seen_.size(), taken ? 0u : 4u) << taken;
  }
  vx::Director::Get().GetEventDispatcher().RemoveEventListener(listener);
  using vx::Key;
  EXPECT_EQ(keys, (std::vector<Key>{Key::kEnter, Key::kEnter, Key::kEscape, Key::kUp, Key::kDown, Key::kLeft,
                                    Key::kRight, Key::kLeft, Key::kRight}));
  EXPECT_EQ(view_->ActiveTouchCount(), 0u);
}

TEST_F(SdlViewTest, FocusAndMinimiseMoveBetweenBackgroundAndForeground) {
  RecordingApp app;
  view_->HandleEvent(Key(SDL_KEYDOWN, SDLK_RIGHT));
  view_->HandleEvent(Window(SDL_WINDOWEVENT_FOCUS_LOST));
  view_->HandleEvent(Window(SDL_WINDOWEVENT_MINIMIZED));  // already in the background
  view_->HandleEvent(Window(SDL_WINDOWEVENT_RESTORED));
  view_->HandleEvent(Window(SDL_WINDOWEVENT_FOCUS_GAINED));  // already in the foreground
  view_->HandleEvent(Window(SDL_WINDOWEVENT_MINIMIZED));
  view_->HandleEvent(Window(SDL_WINDOWEVENT_RESTORED));

  EXPECT_EQ(app.calls, (std::vector<std::string>{"background", "foreground", "background", "foreground"}));
  // A key held while the window lost focus is let go as a cancelled touch.
  ASSERT_EQ(seen_.size(), 2u);
  EXPECT_EQ(seen_[1].phase, 'c');
  EXPECT_EQ(view_->ActiveTouchCount(), 0u);
}

TEST_F(SdlViewTest, ClosingTheWindowEndsTheDirector) {
  vx::Director& d = vx::Director::Get();
  d.RunWithScene(vx::Scene::Create());
  d.MainLoop(1.0f / 60);
  SDL_Event close = Window(SDL_WINDOWEVENT_CLOSE);
  close.window.windowID = 0;
  ASSERT_EQ(SDL_PushEvent(&close), 1);
  view_->PollEvents();
  EXPECT_FALSE(view_->IsOpen());
  EXPECT_TRUE(d.IsEndRequested());
  d.MainLoop(1.0f / 60);
  EXPECT_TRUE(d.HasEnded());
  EXPECT_EQ(d.GetRunningScene(), nullptr);
}

TEST_F(SdlViewTest, WindowRendererDrawsTheSceneAndKeepsAFrameOnRequest) {
  vx::Director& d = vx::Director::Get();
  vx::Scene* scene = vx::Scene::Create();
  BoxNode* box = BoxNode::Create({100, 400}, {255, 128, 0});  // the design's left half
  scene->AddChild(box);
  d.RunWithScene(scene);
  d.MainLoop(1.0f / 60);
  EXPECT_TRUE(view_->GetRenderer().ReadPixels().Empty()) << "frames are kept only when asked";
  view_->GetRenderer().KeepNextFrame();
  d.MainLoop(1.0f / 60);
  const vx::Image frame = view_->GetRenderer().ReadPixels();
  ASSERT_EQ(frame.Width(), 400);
  EXPECT_EQ(frame.At(100, 400), (vx::Color4B{255, 128, 0, 255}));
  EXPECT_EQ(frame.At(300, 400), (vx::Color4B{0, 0, 0, 255}));
}

TEST_F(SdlViewTest, ResizingLetterboxesTheDesignAgain) {
  SDL_Event resize = Window(SDL_WINDOWEVENT_SIZE_CHANGED);
  resize.window.data1 = 800;
  resize.window.data2 = 800;
  view_->HandleEvent(resize);
  EXPECT_EQ(view_->GetFrameSize(), vx::Size(800, 800));
  EXPECT_EQ(view_->GetViewport(), vx::Rect(200, 0, 400, 800));
}

}  // namespace
