// The desktop entry point: parses the command line, loads the settings, points the engine at
// the content and the writable directory, opens the window (or draws offscreen when headless),
// starts the game and runs its frame loop until the window closes, the game ends or the asked
// number of frames has run; then shuts down through the normal sequence.
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>

#include "Base/MyEvent.h"
#include "Battle/MatchBot.h"
#include "Engine/assets/FileUtils.h"
#include "Engine/assets/PictureMemory.h"
#include "Engine/assets/TextureCache.h"
#include "Engine/audio/AudioEngine.h"
#include "Engine/base/Log.h"
#include "Engine/event/EventDispatcher.h"
#include "Engine/net/HttpClient.h"
#include "Engine/platform/FrameClock.h"
#include "Engine/platform/Settings.h"
#include "Engine/platform/SocialPlugin.h"
#include "Engine/platform/desktop/DesktopSocialPlugin.h"
#include "Engine/platform/sdl/SdlView.h"
#include "Engine/render/RendererFactory.h"
#include "Engine/render/Text.h"
#include "Engine/scene/Director.h"
#include "Engine/testing/HeadlessDriver.h"
#include "GameApp.h"
#include "Options.h"
#include "PreMgr/MySceneMgr.h"
#include "Scene/WaitScene.h"

namespace {

constexpr int kDefaultHeadlessFrames = 300;
constexpr float kFrame = 1.0f / 60.0f;

// Logs the scene and game-state flow so a headless run shows what the game went through.
void TraceFlow() {
  auto& dispatcher = vx::Director::Get().GetEventDispatcher();
  dispatcher.AddCustomEventListener(
      MyEvent::kSceneChange,
      [](vx::EventCustom* e) {
        const auto* c = static_cast<const SceneChangeData*>(e->GetUserData());
        vx::EngineLog(vx::LogPriority::kInfo, "scene %s: previous %d, current %d",
                      c->phase == 0 ? "built" : "entered", c->previous, c->current);
      },
      100);
  dispatcher.AddCustomEventListener(
      MyEvent::kGameStateChange,
      [](vx::EventCustom* e) {
        vx::EngineLog(vx::LogPriority::kInfo, "game state %d",
                      *static_cast<const int32_t*>(e->GetUserData()));
      },
      100);
}

// Where the frames go: the window's renderer, or, headless, nowhere but the frames a
// screenshot keeps: those are drawn offscreen, every other frame runs without drawing.
struct Screen {
  std::unique_ptr<vx::HeadlessDriver> headless;
  std::unique_ptr<vx::Renderer> offscreen;
  vx::SdlView* window = nullptr;  // owned by the director

  vx::Renderer& Renderer() {
    if (window) return window->GetRenderer();
    if (!offscreen) offscreen = vx::CreateRenderer(vx::RendererKind::kOffscreen);
    return *offscreen;
  }
  // Makes the next frame one to keep: the window copies it, headless runs draw it.
  void Keep() {
    if (window) {
      window->GetRenderer().KeepNextFrame();
    } else {
      vx::Director::Get().SetRenderer(&Renderer());
    }
  }
  void Kept() {
    if (!window) vx::Director::Get().SetRenderer(nullptr);
  }
};

bool OpenScreen(const Options& options, Screen& screen) {
  vx::Director& director = vx::Director::Get();
  if (options.headless) {
    const vx::Size size(options.width > 0 ? static_cast<float>(options.width) : 640.0f,
                        options.height > 0 ? static_cast<float>(options.height) : 1136.0f);
    screen.headless = std::make_unique<vx::HeadlessDriver>(size);
    // Most headless frames are not drawn: a picture is decoded for the first frame that is.
    vx::TextureCache::Get().SetPixelsOnDemand(true);
    return true;
  }
  auto view = vx::SdlView::Open(
      "Vantorix", vx::Size(static_cast<float>(options.width), static_cast<float>(options.height)));
  if (!view) return false;
  screen.window = view.get();
  director.SetView(std::move(view));
  return true;
}

// Headless frames run as fast as they go, but not past a server exchange: while one is under way
// the game's clock runs no faster than real time, as it does for a player, so a reply that takes
// 3 ms arrives after 3 ms of game time and not after 3 ms times the run's speed (which would
// outlast every time limit of the game).
void PaceExchanges(std::chrono::steady_clock::time_point frameStart) {
  const auto due = frameStart + std::chrono::microseconds(static_cast<int>(kFrame * 1e6f));
  while (vx::HttpClient::Get().PendingCount() > 0 && std::chrono::steady_clock::now() < due)
    std::this_thread::sleep_for(std::chrono::microseconds(100));
}

// Runs frames until the game ends, the window closes or `limit` frames (when >= 0) have run.
// The screenshot is taken of frame `shotAt`, or of the last frame when it is -1.
void RunFrames(Screen& screen, int limit, const Options& options) {
  vx::Director& director = vx::Director::Get();
  const bool wantShot = !options.screenshot.empty();
  const bool shootLast = wantShot && options.screenshotAt < 0;
  bool shot = false;
  int frame = 0;
  vx::FrameClock clock(60);
  if (screen.window) clock.FollowDisplay(screen.window->GetRenderer().PresentsOnVsync());
  while (!director.IsEndRequested() && (limit < 0 || frame < limit)) {
    if (screen.window) screen.window->PollEvents();
    if (director.IsEndRequested()) break;
    if (!director.IsAnimating()) {  // in the background: no frames until we come back
      vx::FrameClock::Sleep(50);
      clock.Restart();
      continue;
    }
    const auto frameStart = std::chrono::steady_clock::now();
    const bool shootNow = wantShot && !shot && frame + 1 == (shootLast ? limit : options.screenshotAt);
    if (shootNow) screen.Keep();
    // A window cannot tell its last frame ahead of time: it copies each one.
    if (screen.window && shootLast) screen.Keep();
    director.MainLoop(kFrame);
    ++frame;
    if (shootNow) {
      shot = screen.Renderer().SavePng(options.screenshot);
      screen.Kept();
    }
    // Frames of 1/60 s in the window; headless runs step as fast as they can.
    if (screen.window) {
      clock.WaitNextFrame();
    } else {
      PaceExchanges(frameStart);
    }
  }
  if (wantShot && !shot) {
    // The run ended before the frame asked for (the game or the bot ended it): its last frame.
    if (screen.window) {
      shot = screen.Renderer().SavePng(options.screenshot);
    } else {
      screen.Keep();
      director.DrawScene();
      shot = screen.Renderer().SavePng(options.screenshot);
      screen.Kept();
    }
  }
  if (wantShot) {
    vx::EngineLog(shot ? vx::LogPriority::kInfo : vx::LogPriority::kError, "screenshot %s %s",
                  options.screenshot.c_str(), shot ? "written" : "not written");
  }
  vx::EngineLog(vx::LogPriority::kInfo, "ran %d frames (%.2f s of game time)", frame, frame / 60.0);
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  std::string error;
  if (!ParseOptions(argc, argv, options, error)) {
    std::fprintf(stderr, "vantorix: %s (see --help)\n", error.c_str());
    return 2;
  }
  if (options.help) {
    PrintUsage(argv[0]);
    return 0;
  }
  if (!options.logFile.empty()) vx::LogSink::Get().SetFile(options.logFile);
  vx::KeepPicturesInTheirOwnMappings();

  const std::string contentDir = options.contentDir.empty() ? VX_DEFAULT_CONTENT_DIR : options.contentDir;
  vx::FileUtils::Get().SetSearchPaths({contentDir});
  vx::Settings& settings = vx::Settings::Get();
  if (!settings.LoadStandard(options.settingsFile) && !options.settingsFile.empty()) {
    std::fprintf(stderr, "vantorix: cannot read the settings file %s\n", options.settingsFile.c_str());
    return 1;
  }
  if (!options.server.empty()) {
    settings.Set("serverUrl", options.server);
    settings.Set("network", "true");
  }
  if (options.offline) settings.Set("network", "false");
  if (!settings.ApplyDataDir(options.dataDir)) {
    std::fprintf(stderr, "vantorix: cannot create the data directory\n");
    return 1;
  }
  vx::SetDefaultFontPath(settings.GetString("font"));
  // Signing in with the social network needs a provider; without one the null plug-in refuses.
  if (!settings.GetString("socialGraphUrl").empty()) {
    vx::SocialPlugin::Install(std::make_unique<vx::DesktopSocialPlugin>(vx::SocialConfig::FromSettings()));
  }

  Screen screen;
  if (!OpenScreen(options, screen)) {
    std::fprintf(stderr, "vantorix: cannot open a window (no display?); --headless runs without one\n");
    return 1;
  }
  vx::AudioEngine::Init(options.headless ? vx::AudioBackendKind::kNull : vx::AudioBackendKind::kSdlMixer);
  TraceFlow();
  const bool bot = options.botAccuracy >= 0;
  // A bot decides when the run ends: after its matches.
  const int limit =
      options.frames >= 0 ? options.frames : (options.headless && !bot ? kDefaultHeadlessFrames : -1);
  WaitScene::SetShowStagesOnEnter(options.startStages || bot);
  std::unique_ptr<MatchBot> player;
  if (bot) {
    MatchBot::Options botOptions{options.botAccuracy, options.botDelay, options.botStage, options.matches};
    if (options.signIn == "guest") botOptions.signIn = MatchBot::SignIn::kGuest;
    if (options.signIn == "social") botOptions.signIn = MatchBot::SignIn::kSocial;
    player = std::make_unique<MatchBot>(botOptions);
  }
  {
    GameApp app;
    app.InitGLContextAttrs();
    app.ApplicationDidFinishLaunching();
    if (player) player->Start();
    RunFrames(screen, limit, options);
    player.reset();
    vx::Director::Get().End();
    vx::Director::Get().MainLoop(kFrame);  // releases the scenes
    // No reply may reach a manager that the shutdown sequence is about to stop.
    vx::HttpClient::Get().Shutdown();
  }
  vx::SocialPlugin::Install(nullptr);  // closes a sign-in's listener that is still waiting
  vx::AudioEngine::Shutdown();
  vx::Director::Get().SetRenderer(nullptr);
  vx::Director::Get().SetView(nullptr);  // closes the window
  screen.headless.reset();
  vx::SdlView::Quit();
  vx::EngineLog(vx::LogPriority::kInfo, "shut down cleanly");
  return 0;
}
