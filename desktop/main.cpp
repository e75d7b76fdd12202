// The desktop entry point: parses the command line, points the engine at the content and the
// writable directory, starts the game and runs its frame loop until it ends.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "Base/MyEvent.h"
#include "Engine/assets/FileUtils.h"
#include "Engine/base/Log.h"
#include "Engine/event/EventDispatcher.h"
#include "Engine/scene/Director.h"
#include "Engine/testing/HeadlessDriver.h"
#include "GameApp.h"
#include "Options.h"
#include "PreMgr/MySceneMgr.h"

namespace {

constexpr int kDefaultHeadlessFrames = 300;

std::string DefaultDataDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/vantorix";
  if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/vantorix";
  return "./vantorix-data";
}

// Logs the scene and game-state flow so a headless run shows what the game went through.
void TraceFlow() {
  auto& dispatcher = vx::Director::Get().GetEventDispatcher();
  dispatcher.AddCustomEventListener(MyEvent::kSceneChange, [](vx::EventCustom* e) {
    const auto* c = static_cast<const SceneChangeData*>(e->GetUserData());
    vx::EngineLog(vx::LogPriority::kInfo, "scene %s: previous %d, current %d", c->phase == 0 ? "built" : "entered",
                  c->previous, c->current);
  }, 100);
  dispatcher.AddCustomEventListener(MyEvent::kGameStateChange, [](vx::EventCustom* e) {
    vx::EngineLog(vx::LogPriority::kInfo, "game state %d", *static_cast<const int32_t*>(e->GetUserData()));
  }, 100);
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

  vx::FileUtils& files = vx::FileUtils::Get();
  files.SetSearchPaths({options.contentDir.empty() ? VX_DEFAULT_CONTENT_DIR : options.contentDir});
  const std::string dataDir = options.dataDir.empty() ? DefaultDataDir() : options.dataDir;
  if (!vx::FileUtils::CreateDirectory(dataDir)) {
    std::fprintf(stderr, "vantorix: cannot create the data directory %s\n", dataDir.c_str());
    return 1;
  }
  files.SetWritablePath(dataDir);

  const int frames = options.frames >= 0 ? options.frames : kDefaultHeadlessFrames;
  const vx::Size frameSize(options.width > 0 ? static_cast<float>(options.width) : 640.0f,
                           options.height > 0 ? static_cast<float>(options.height) : 1136.0f);
  vx::HeadlessDriver driver(frameSize);
  TraceFlow();
  {
    GameApp app;
    app.InitGLContextAttrs();
    app.ApplicationDidFinishLaunching();
    const int stepped = driver.Step(frames);
    vx::EngineLog(vx::LogPriority::kInfo, "ran %d frames (%.2f s of game time)", stepped, stepped / 60.0);
    vx::Director::Get().End();
    driver.Step(1);
  }
  vx::EngineLog(vx::LogPriority::kInfo, "shut down cleanly");
  return 0;
}
