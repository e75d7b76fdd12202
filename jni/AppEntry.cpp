// The library's entry for the Android host: JNI_OnLoad installs the Java host bridge, and the
// host's view calls the native lifecycle methods of org.vantorix.game.GameView — start with the
// content and writable folders and the surface size, one frame per draw call, touches, pause
// and resume, and stop. The drawing backend of the phone is not part of this build: frames run
// the game with the renderer the platform installs (none here).
#include <jni.h>

#include <memory>
#include <vector>

#include "Engine/assets/FileUtils.h"
#include "Engine/event/Event.h"
#include "Engine/net/HttpClient.h"
#include "Engine/platform/HostBridge.h"
#include "Engine/platform/Settings.h"
#include "Engine/scene/Director.h"
#include "Engine/scene/View.h"
#include "GameApp.h"
#include "jni/JniHost.h"

namespace {

// Holds the one GameApp and lets the Java view drive it. A non-null pointer here means the game is
// running: nativeStart fills it, the frame, pause and resume calls do nothing without it, and
// nativeStop empties it. Touch calls do not look at it; they go through one shared helper to
// whatever view the director has at that moment.
std::unique_ptr<GameApp>& App() {
  static std::unique_ptr<GameApp> app;
  return app;
}

// The three arrays are parallel, one slot for each finger: ids {0, 3}, xs {10, 200} and ys {20,
// 300} become the touches {0, 10, 20} and {3, 200, 300}.
void Touches(JNIEnv* env, vx::TouchPhase phase, jintArray ids, jfloatArray xs, jfloatArray ys) {
  const jsize count = env->GetArrayLength(ids);
  // Arrays of unequal length drop the whole event, since the copies below read count items from
  // each of them.
  if (count != env->GetArrayLength(xs) || count != env->GetArrayLength(ys)) return;
  std::vector<jint> id(static_cast<size_t>(count));
  std::vector<jfloat> x(static_cast<size_t>(count));
  std::vector<jfloat> y(static_cast<size_t>(count));
  // The region calls copy into our own vectors, so no Java array stays pinned and nothing has to
  // be released.
  env->GetIntArrayRegion(ids, 0, count, id.data());
  env->GetFloatArrayRegion(xs, 0, count, x.data());
  env->GetFloatArrayRegion(ys, 0, count, y.data());
  std::vector<vx::RawTouch> touches;
  touches.reserve(static_cast<size_t>(count));
  for (jsize n = 0; n < count; ++n) touches.push_back({id[n], x[n], y[n]});
  // There may be no view, for instance before the start, and then the touches are dropped.
  if (vx::View* view = vx::Director::Get().GetView()) view->HandleTouches(phase, touches);
}

}  // namespace

extern "C" {

// The Java VM calls this while loading the library, before the view's native methods can run, so
// the bridge is in place when the game starts. The returned version is the one JniHost::Env asks
// for.
JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
  vx::HostBridge::Get().SetBackend(std::make_unique<vxjni::JniHost>(vm));
  return JNI_VERSION_1_6;
}

JNIEXPORT void JNICALL Java_org_vantorix_game_GameView_nativeStart(JNIEnv* env, jclass, jstring contentDir,
                                                                   jstring dataDir, jint width, jint height) {
  // A second start while the game runs is ignored, along with its folders and size.
  if (App()) return;
  const std::string content = vxjni::ToText(env, contentDir);
  vx::Settings::Get().LoadStandard();
  vx::Settings::Get().ApplyDataDir(vxjni::ToText(env, dataDir));
  vx::FileUtils::Get().SetSearchPaths({content});
  // The factory is called after it is stored here, so it captures the size by value. It must be
  // set before the launch below for the game to get a view of the surface's size.
  vx::View::SetFactory([width, height](const std::string& title) {
    return std::make_unique<vx::View>(title, vx::Size(static_cast<float>(width), static_cast<float>(height)));
  });
  App() = std::make_unique<GameApp>();
  App()->InitGLContextAttrs();
  App()->ApplicationDidFinishLaunching();
}

// Each call advances the game by a fixed 1/60 s whatever the real time between calls: 300 calls
// make five seconds of game time.
JNIEXPORT void JNICALL Java_org_vantorix_game_GameView_nativeFrame(JNIEnv*, jclass) {
  if (App()) vx::Director::Get().MainLoop(1.0f / 60.0f);
}

JNIEXPORT void JNICALL Java_org_vantorix_game_GameView_nativeTouchesBegin(JNIEnv* env, jclass, jintArray ids,
                                                                          jfloatArray xs, jfloatArray ys) {
  Touches(env, vx::TouchPhase::kBegan, ids, xs, ys);
}

JNIEXPORT void JNICALL Java_org_vantorix_game_GameView_nativeTouchesMove(JNIEnv* env, jclass, jintArray ids,
                                                                         jfloatArray xs, jfloatArray ys) {
  Touches(env, vx::TouchPhase::kMoved, ids, xs, ys);
}

JNIEXPORT void JNICALL Java_org_vantorix_game_GameView_nativeTouchesEnd(JNIEnv* env, jclass, jintArray ids,
                                                                        jfloatArray xs, jfloatArray ys) {
  Touches(env, vx::TouchPhase::kEnded, ids, xs, ys);
}

// Kept apart from the end of a touch so that a widget can report cancelled instead of ended.
JNIEXPORT void JNICALL Java_org_vantorix_game_GameView_nativeTouchesCancel(JNIEnv* env, jclass, jintArray ids,
                                                                           jfloatArray xs, jfloatArray ys) {
  Touches(env, vx::TouchPhase::kCancelled, ids, xs, ys);
}

JNIEXPORT void JNICALL Java_org_vantorix_game_GameView_nativePause(JNIEnv*, jclass) {
  if (App()) App()->ApplicationDidEnterBackground();
}

JNIEXPORT void JNICALL Java_org_vantorix_game_GameView_nativeResume(JNIEnv*, jclass) {
  if (App()) App()->ApplicationWillEnterForeground();
}

// The order matters. End only asks for the shutdown and the extra MainLoop carries it out, with a
// step of zero so no game time passes. The HTTP client stops before the app is destroyed, so no
// reply reaches a manager that is going away. Emptying the pointer makes a repeated stop harmless
// and lets nativeStart pass its guard again.
JNIEXPORT void JNICALL Java_org_vantorix_game_GameView_nativeStop(JNIEnv*, jclass) {
  if (!App()) return;
  vx::Director::Get().End();
  vx::Director::Get().MainLoop(0.0f);
  vx::HttpClient::Get().Shutdown();
  App().reset();
}

}  // extern "C"
