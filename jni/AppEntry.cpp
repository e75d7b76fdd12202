// The library's entry for a Java host: JNI_OnLoad installs the Java host bridge, and the host's
// view drives the game through the native methods of org.vantorix.game.GameNative — start with
// the content and writable folders and the surface size, one frame per draw with its seconds,
// touches, background and foreground, and stop. Sound and drawing on the phone are backends
// this library does not carry yet: the game runs with the silent sound backend and draws
// nothing, which the Java host's view shows as its own background.
#include <jni.h>

#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "Engine/assets/FileUtils.h"
#include "Engine/audio/AudioEngine.h"
#include "Engine/base/Log.h"
#include "Engine/event/Event.h"
#include "Engine/net/HttpClient.h"
#include "Engine/platform/HostBridge.h"
#include "Engine/platform/Settings.h"
#include "Engine/scene/Director.h"
#include "Engine/scene/View.h"
#include "GameApp.h"
#include "Service/MyPlatformInterfaceMgr.h"
#include "jni/JniHost.h"

namespace {

constexpr jint kMaxSurfaceSide = 16384;
constexpr jsize kMaxTouches = 10;
constexpr float kMaxFrameSeconds = 0.25f;

// Holds the one GameApp and lets the Java view drive it. A non-null pointer here means the game is
// running: nativeStart fills it, the frame, pause and resume calls do nothing without it, and
// nativeStop empties it. Touch calls do not look at it; they go through one shared helper to
// whatever view the director has at that moment.
std::unique_ptr<GameApp>& App() {
  static std::unique_ptr<GameApp> app;
  return app;
}

// The game's managers live until the process ends, so a game runs once per process: after a
// stop the host starts a new process (the Android activity ends its own).
bool& Stopped() {
  static bool stopped = false;
  return stopped;
}

void Touches(JNIEnv* env, vx::TouchPhase phase, jintArray ids, jfloatArray xs, jfloatArray ys) {
  if (!App() || ids == nullptr || xs == nullptr || ys == nullptr) return;
  const jsize count = env->GetArrayLength(ids);
  if (count != env->GetArrayLength(xs) || count != env->GetArrayLength(ys) || count > kMaxTouches) {
    vx::EngineLog(vx::LogPriority::kWarn, "GameNative: touches with unequal or too many coordinates (%d)",
                  static_cast<int>(count));
    return;
  }
  std::array<jint, kMaxTouches> id{};
  std::array<jfloat, kMaxTouches> x{};
  std::array<jfloat, kMaxTouches> y{};
  env->GetIntArrayRegion(ids, 0, count, id.data());
  env->GetFloatArrayRegion(xs, 0, count, x.data());
  env->GetFloatArrayRegion(ys, 0, count, y.data());
  std::vector<vx::RawTouch> touches;
  touches.reserve(static_cast<size_t>(count));
  for (jsize n = 0; n < count; ++n)
    if (std::isfinite(x[n]) && std::isfinite(y[n])) touches.push_back({id[n], x[n], y[n]});
  if (vx::View* view = vx::Director::Get().GetView(); view != nullptr && !touches.empty())
    view->HandleTouches(phase, touches);
}

}  // namespace

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
  auto host = std::make_unique<vxjni::JniHost>(vm);
  void* env = nullptr;
  if (vm->GetEnv(&env, JNI_VERSION_1_6) == JNI_OK)
    host->Resolve(static_cast<JNIEnv*>(env), MyPlatformInterfaceMgr::kTargetClass);
  vx::HostBridge::Get().SetBackend(std::move(host));
  return JNI_VERSION_1_6;
}

JNIEXPORT jboolean JNICALL Java_org_vantorix_game_GameNative_nativeStart(JNIEnv* env, jclass,
                                                                         jstring contentDir, jstring dataDir,
                                                                         jint width, jint height) {
  if (App()) return JNI_TRUE;
  if (Stopped()) {
    vx::EngineLog(vx::LogPriority::kError,
                  "GameNative: the game has stopped; it starts again in a new process");
    return JNI_FALSE;
  }
  const std::optional<std::string> content = vxjni::ToText(env, contentDir);
  const std::optional<std::string> data = vxjni::ToText(env, dataDir);
  if (!content || !data || width <= 0 || height <= 0 || width > kMaxSurfaceSide || height > kMaxSurfaceSide) {
    vx::EngineLog(vx::LogPriority::kError, "GameNative: cannot start on a %dx%d surface",
                  static_cast<int>(width), static_cast<int>(height));
    return JNI_FALSE;
  }
  vx::Settings::Get().LoadStandard();
  if (!vx::Settings::Get().ApplyDataDir(*data)) return JNI_FALSE;
  vx::FileUtils::Get().SetSearchPaths({*content});
  vx::AudioEngine::Init(vx::AudioBackendKind::kNull);
  vx::View::SetFactory([width, height](const std::string& title) {
    return std::make_unique<vx::View>(title, vx::Size(static_cast<float>(width), static_cast<float>(height)));
  });
  App() = std::make_unique<GameApp>();
  App()->InitGLContextAttrs();
  if (App()->ApplicationDidFinishLaunching()) return JNI_TRUE;
  App().reset();
  return JNI_FALSE;
}

JNIEXPORT void JNICALL Java_org_vantorix_game_GameNative_nativeFrame(JNIEnv*, jclass, jfloat seconds) {
  if (!App()) return;
  // A frame after a long stall (or a clock that went back) counts as a short one.
  const float step = std::isfinite(seconds) ? std::fmin(std::fmax(seconds, 0.0f), kMaxFrameSeconds) : 0.0f;
  vx::Director::Get().MainLoop(step);
}

JNIEXPORT void JNICALL Java_org_vantorix_game_GameNative_nativeTouchesBegin(JNIEnv* env, jclass,
                                                                            jintArray ids, jfloatArray xs,
                                                                            jfloatArray ys) {
  Touches(env, vx::TouchPhase::kBegan, ids, xs, ys);
}

JNIEXPORT void JNICALL Java_org_vantorix_game_GameNative_nativeTouchesMove(JNIEnv* env, jclass, jintArray ids,
                                                                           jfloatArray xs, jfloatArray ys) {
  Touches(env, vx::TouchPhase::kMoved, ids, xs, ys);
}

JNIEXPORT void JNICALL Java_org_vantorix_game_GameNative_nativeTouchesEnd(JNIEnv* env, jclass, jintArray ids,
                                                                          jfloatArray xs, jfloatArray ys) {
  Touches(env, vx::TouchPhase::kEnded, ids, xs, ys);
}

JNIEXPORT void JNICALL Java_org_vantorix_game_GameNative_nativeTouchesCancel(JNIEnv* env, jclass,
                                                                             jintArray ids, jfloatArray xs,
                                                                             jfloatArray ys) {
  Touches(env, vx::TouchPhase::kCancelled, ids, xs, ys);
}

JNIEXPORT void JNICALL Java_org_vantorix_game_GameNative_nativePause(JNIEnv*, jclass) {
  if (App()) App()->ApplicationDidEnterBackground();
}

JNIEXPORT void JNICALL Java_org_vantorix_game_GameNative_nativeResume(JNIEnv*, jclass) {
  if (App()) App()->ApplicationWillEnterForeground();
}

JNIEXPORT void JNICALL Java_org_vantorix_game_GameNative_nativeStop(JNIEnv*, jclass) {
  if (!App()) return;
  vx::Director::Get().End();
  vx::Director::Get().MainLoop(0.0f);  // releases the scenes
  // No reply may reach a manager that the shutdown sequence is about to stop.
  vx::HttpClient::Get().Shutdown();
  App().reset();
  vx::AudioEngine::Shutdown();
  Stopped() = true;
}

}  // extern "C"
