// Many bridge calls under the VM's JNI checking (-Xcheck:jni): the VM warns on standard output
// when a native frame holds more local references than it planned for, so a call that leaves
// one behind shows after a few dozen calls. A deliberate leak first proves the warning is seen.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "Base/MySingleton.h"
#include "Service/MyPlatformInterfaceMgr.h"
#include "Service/MyServiceMgr.h"
#include "tests/jni/Jvm.h"

namespace {

using jnitest::HostKind;
using jnitest::Jvm;

// What the VM writes to standard output while `run` runs.
template <typename Run>
std::string VmOutput(Run run) {
  std::fflush(stdout);
  FILE* capture = std::tmpfile();
  const int saved = dup(STDOUT_FILENO);
  dup2(fileno(capture), STDOUT_FILENO);
  run();
  std::fflush(stdout);
  dup2(saved, STDOUT_FILENO);
  close(saved);
  std::rewind(capture);
  std::string text;
  for (int c = std::fgetc(capture); c != EOF; c = std::fgetc(capture)) text.push_back(static_cast<char>(c));
  std::fclose(capture);
  return text;
}

TEST(JniChecked, TenThousandBridgeCallsLeaveNoLocalReference) {
  JNITEST_START(HostKind::kChecked);
  JNIEnv* env = Jvm::Env();
  const std::string leak = VmOutput([env] {
    std::vector<jstring> kept;
    for (int n = 0; n < 40; ++n) kept.push_back(env->NewStringUTF("kept"));
    for (jstring s : kept) env->DeleteLocalRef(s);
  });
  ASSERT_NE(leak.find("WARNING: JNI local refs"), std::string::npos) << "the VM's check is not live";

  Jvm::SetHostVersion(u"3.1 \u00e9\U0001F600");
  MyServiceMgr* service = MySingleton<MyServiceMgr>::GetInstance();
  MyPlatformInterfaceMgr* platform = MyPlatformInterfaceMgr::GetInstance();
  jclass bridge = env->FindClass("org/vantorix/game/JniItf");
  jmethodID board = env->GetStaticMethodID(bridge, "J2CLeaderboardResult", "(ILjava/lang/String;IJ)V");
  jstring name = Jvm::String(u"Zo\u00eb \U0001F600");
  int versions = 0;
  int thrown = 0;
  const std::string output = VmOutput([&] {
    for (int n = 0; n < 10000; ++n) {
      service->IsNetworkLink();
      platform->ShowAdBanner(n % 2 == 0);
      char version[MyPlatformInterfaceMgr::kVersionSize] = {};
      platform->GetAppVersion(version);
      versions += std::string(version) == "3.1 \u00e9\U0001F600";
      env->CallStaticVoidMethod(bridge, board, n, name, 1, jlong{n});
      thrown += env->ExceptionCheck();
    }
  });
  env->DeleteLocalRef(name);
  env->DeleteLocalRef(bridge);
  EXPECT_EQ(versions, 10000);
  EXPECT_EQ(thrown, 0);
  EXPECT_EQ(output.substr(0, 3000), "");
  Jvm::TakeHostCalls();
}

}  // namespace
