// Hosts that do not keep to the bridge: no bridge class on the VM's path at all, and a bridge
// class with missing, wrongly typed and throwing methods. Every such call does nothing, leaves
// no Java exception pending and says why in the log; the calls that are right still work.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Base/MySingleton.h"
#include "Engine/base/Log.h"
#include "Service/MyPlatformInterfaceMgr.h"
#include "Service/MyServiceMgr.h"
#include "tests/jni/Jvm.h"

namespace {

using jnitest::HostKind;
using jnitest::Jvm;

class Warnings {
 public:
  Warnings() {
    vx::LogSink::Get().SetObserver([this](vx::LogPriority p, std::string_view, std::string_view text) {
      if (p == vx::LogPriority::kWarn) lines.emplace_back(text);
    });
  }
  ~Warnings() { vx::LogSink::Get().SetObserver(nullptr); }
  Warnings(const Warnings&) = delete;
  Warnings& operator=(const Warnings&) = delete;
  bool Has(std::string_view part) const {
    for (const std::string& line : lines)
      if (line.find(part) != std::string::npos) return true;
    return false;
  }
  std::vector<std::string> lines;
};

// Every call the game makes to the host; the version buffer as it is left.
std::string CallEverything() {
  MyPlatformInterfaceMgr* platform = MyPlatformInterfaceMgr::GetInstance();
  EXPECT_FALSE(MySingleton<MyServiceMgr>::GetInstance()->IsNetworkLink());
  platform->PrepareAd();
  platform->ShowAdBanner(true);
  platform->ShowAd();
  platform->ShowVideoAd();
  char version[MyPlatformInterfaceMgr::kVersionSize] = {};
  platform->GetAppVersion(version);
  EXPECT_FALSE(Jvm::Env()->ExceptionCheck());
  return std::string(version, sizeof version);
}

TEST(JniNoHost, EveryCallDoesNothing) {
  Warnings warnings;
  JNITEST_START(HostKind::kNoHost);
  EXPECT_TRUE(warnings.Has("looking up org/vantorix/game/JniItf: java.lang.NoClassDefFoundError"));
  EXPECT_EQ(CallEverything(), std::string(MyPlatformInterfaceMgr::kVersionSize, '\0'));
}

TEST(JniBrokenHost, WrongMethodsDoNothingAndTheRightOneStillWorks) {
  JNITEST_START(HostKind::kBrokenHost);
  Warnings warnings;
  EXPECT_EQ(CallEverything(), std::string(MyPlatformInterfaceMgr::kVersionSize, '\0'));
  for (const char* part :
       {"calling JniItf.C2JIsNetworkLink: java.lang.IllegalStateException: no network service",
        "looking up JniItf.PrepareAd()V: java.lang.NoSuchMethodError",
        "looking up JniItf.ShowAdBanner(Z)V: java.lang.NoSuchMethodError",
        "looking up JniItf.GetAppVersion()Ljava/lang/String;: java.lang.NoSuchMethodError"})
    EXPECT_TRUE(warnings.Has(part)) << part;

  // The network check and the video were called; nothing else reached the class.
  JNIEnv* env = Jvm::Env();
  jclass bridge = env->FindClass("org/vantorix/game/JniItf");
  ASSERT_NE(bridge, nullptr);
  EXPECT_EQ(env->GetStaticIntField(bridge, env->GetStaticFieldID(bridge, "calls", "I")), 2);
  env->DeleteLocalRef(bridge);
}

}  // namespace
