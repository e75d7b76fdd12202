// GameDriver: calls into GameNative.
#include "tests/jni/GameDriver.h"

#include <gtest/gtest.h>
#include <jni.h>

#include <cmath>
#include <filesystem>

#include "Base/MySingleton.h"
#include "Engine/scene/Director.h"
#include "Engine/scene/View.h"
#include "PreMgr/MySceneMgr.h"
#include "tests/jni/Jvm.h"

namespace jnitest {
namespace {
// Drives the game through the static native methods of its Java class, with a temporary directory
// for its data. Start must succeed before frames or touches mean anything, and time moves only
// when frames are run. Scene and view state are read directly from the engine's singletons in the
// same process.
constexpr const char* kGameNative = "org/vantorix/game/GameNative";
}

GameDriver::GameDriver() {
  std::string pattern = (std::filesystem::temp_directory_path() / "vx-jni-XXXXXX").string();
  // mkdtemp replaces the X's in place, so pattern then holds the real name. On failure the path
  // stays empty and the destructor removes nothing.
  dataDir_ = mkdtemp(pattern.data()) ? pattern + "/" : std::string();
}

GameDriver::~GameDriver() {
  // The game stops before its data directory is deleted; the error code keeps a failed removal
  // from throwing out of the destructor.
  Stop();
  std::error_code ec;
  if (!dataDir_.empty()) std::filesystem::remove_all(dataDir_, ec);
}

bool GameDriver::Start(int width, int height) {
  JNIEnv* env = Jvm::Env();
  jclass cls = nullptr;
  jmethodID start = Jvm::Method(kGameNative, "nativeStart", "(Ljava/lang/String;Ljava/lang/String;II)Z", cls);
  if (start == nullptr) return false;
  jstring content = env->NewStringUTF(VX_TEST_CONTENT);
  jstring data = env->NewStringUTF(dataDir_.c_str());
  running_ = env->CallStaticBooleanMethod(cls, start, content, data, width, height) == JNI_TRUE;
  env->DeleteLocalRef(content);
  env->DeleteLocalRef(data);
  env->DeleteLocalRef(cls);
  return running_;
}

void GameDriver::Frames(int count) {
  for (int n = 0; n < count; ++n)
    Jvm::CallVoid(kGameNative, "nativeFrame", "(F)V", static_cast<double>(kFrame));
}

void GameDriver::Seconds(float seconds) {
  Frames(static_cast<int>(std::lround(seconds / kFrame)));
}

bool GameDriver::StepUntilScene(int scene, float limitSeconds) {
  MySceneMgr* scenes = MySingleton<MySceneMgr>::GetInstance();
  // The scene is checked before each frame, so none runs if it is already current; the return
  // checks again because the last frame may have reached it.
  for (int n = 0; n < std::lround(limitSeconds / kFrame) && scenes->GetCurrentScene() != scene; ++n) Frames();
  return scenes->GetCurrentScene() == scene;
}

void GameDriver::Touch(const char* method, vx::Vec2 pixel) {
  JNIEnv* env = Jvm::Env();
  jintArray ids = env->NewIntArray(1);
  jfloatArray xs = env->NewFloatArray(1);
  jfloatArray ys = env->NewFloatArray(1);
  // Begin and end use the same id, so the two calls form one touch.
  const jint id = 0;
  env->SetIntArrayRegion(ids, 0, 1, &id);
  env->SetFloatArrayRegion(xs, 0, 1, &pixel.x);
  env->SetFloatArrayRegion(ys, 0, 1, &pixel.y);
  Jvm::CallVoid(kGameNative, method, "([I[F[F)V", ids, xs, ys);
  env->DeleteLocalRef(ids);
  env->DeleteLocalRef(xs);
  env->DeleteLocalRef(ys);
}

void GameDriver::Tap(vx::Vec2 pixel) {
  Touch("nativeTouchesBegin", pixel);
  // A frame runs between begin and end, but none after the end; the caller runs the next one.
  Frames();
  Touch("nativeTouchesEnd", pixel);
}

vx::Vec2 GameDriver::PixelOf(vx::Vec2 viewPoint) {
  const vx::View* view = vx::Director::Get().GetView();
  const vx::Rect viewport = view->GetViewport();
  // View points count up from the bottom, pixels down from the top. With scale 2, viewport origin
  // 10 and frame height 500, a y of 100 is 210 from the bottom and becomes pixel 290.
  const float fromBottom = viewPoint.y * view->GetScaleY() + viewport.origin.y;
  return {viewPoint.x * view->GetScaleX() + viewport.origin.x, view->GetFrameSize().height - fromBottom};
}

void GameDriver::Pause() {
  Jvm::CallVoid(kGameNative, "nativePause", "()V");
}

void GameDriver::Resume() {
  Jvm::CallVoid(kGameNative, "nativeResume", "()V");
}

void GameDriver::Stop() {
  if (!running_) return;
  // Cleared first, so the destructor's call after an explicit Stop does nothing.
  running_ = false;
  Jvm::CallVoid(kGameNative, "nativeStop", "()V");
}

}  // namespace jnitest
