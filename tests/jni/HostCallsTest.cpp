// The game's calls to the Java host, answered by the recording test host: the network check,
// the advertisements and the version text, a host that throws, and the server methods the
// bridge class declares for hosts but the game never calls.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Base/MySingleton.h"
#include "Engine/base/Log.h"
#include "PreMgr/MySceneMgr.h"
#include "Service/JniItfMethods.h"
#include "Service/MyPlatformInterfaceMgr.h"
#include "Service/MyServiceMgr.h"
#include "tests/jni/GameDriver.h"
#include "tests/jni/Jvm.h"

namespace {

using jnitest::GameDriver;
using jnitest::HostKind;
using jnitest::Jvm;
using Calls = std::vector<std::string>;

// Each case starts or reuses the process's VM, sets fields on the Java test host to choose its
// answers, calls the game's own service objects and compares what comes back. Calls that return
// nothing are checked through the host's recording, which TakeHostCalls hands over as a list in
// call order. The host's fields keep their values until they are set again, so a case sets the
// ones its result depends on. The last case works the other way round: it looks methods up by name
// and signature, then runs the game and checks that they stay out of the recording.
MyPlatformInterfaceMgr* Platform() {
  return MyPlatformInterfaceMgr::GetInstance();
}

// The version as the game reads it into its 100-byte buffer.
std::string Version() {
  // Zeroed, so a call that writes nothing yields an empty string, and the conversion on return
  // finds a terminator.
  char buffer[MyPlatformInterfaceMgr::kVersionSize] = {};
  Platform()->GetAppVersion(buffer);
  return buffer;
}

TEST(JniHostCalls, NetworkCheckAnswersWhatTheHostSays) {
  JNITEST_START(HostKind::kTestHost);
  MyServiceMgr* service = MySingleton<MyServiceMgr>::GetInstance();
  // Both answers are tried, so a fixed result in the game could not pass.
  for (bool link : {true, false}) {
    Jvm::SetHostBool("networkLink", link);
    EXPECT_EQ(service->IsNetworkLink(), link);
  }
  // One entry for each question: the game asks the host again instead of keeping the first answer.
  EXPECT_EQ(Jvm::TakeHostCalls(), (Calls{"C2JIsNetworkLink", "C2JIsNetworkLink"}));
}

TEST(JniHostCalls, AdvertisementsReachTheHostInOrder) {
  JNITEST_START(HostKind::kTestHost);
  Platform()->PrepareAd();
  Platform()->ShowAdBanner(true);
  Platform()->ShowAdBanner(false);
  Platform()->ShowAd();
  Platform()->ShowVideoAd();
  // The banner's flag is part of its entry, so showing and hiding are told apart, and comparing
  // whole lists also catches extra or repeated calls.
  EXPECT_EQ(Jvm::TakeHostCalls(),
            (Calls{"PrepareAd", "ShowAdBanner:true", "ShowAdBanner:false", "ShowAd", "ShowVideoAd"}));
}

TEST(JniHostCalls, VersionTextArrivesAsUtf8CutToTheBuffer) {
  JNITEST_START(HostKind::kTestHost);
  // Longer than the buffer on purpose: of 150 digits, 99 fit beside the terminator in 100 bytes.
  const std::u16string longVersion(150, u'7');
  struct Case {
    std::u16string host;
    std::string game;
  } cases[] = {
      {u"1.0.3", "1.0.3"},
      {u"2.0 b\u00eata \u6e2c\u8a66 \U0001F680", "2.0 b\u00eata \u6e2c\u8a66 \U0001F680"},
      {longVersion, std::string(MyPlatformInterfaceMgr::kVersionSize - 1, '7')},
      {u"", ""},
  };
  // The second row mixes lengths: its 14 UTF-16 units become 21 bytes, with two for the accented
  // letter, three for each Chinese character and four for the emoji. JNI's modified UTF-8 would
  // spend six on the emoji and fail the comparison. The byte count printed on failure tells the
  // rows apart.
  for (const Case& c : cases) {
    Jvm::SetHostVersion(c.host);
    EXPECT_EQ(Version(), c.game) << c.game.size();
  }
}

TEST(JniHostCalls, AHostThatThrowsAnswersNothingAndTheGameGoesOn) {
  JNITEST_START(HostKind::kTestHost);
  std::vector<std::string> warnings;
  vx::LogSink::Get().SetConsole(false);
  vx::LogSink::Get().SetObserver([&](vx::LogPriority priority, std::string_view, std::string_view text) {
    if (priority == vx::LogPriority::kWarn) warnings.emplace_back(text);
  });
  // Good answers are set before the throwing starts, so the false and the empty text below can
  // come only from the exception, and the same values serve to show the recovery later.
  Jvm::SetHostBool("networkLink", true);
  Jvm::SetHostVersion(u"9.9");
  Jvm::SetHostBool("throwing", true);
  EXPECT_FALSE(MySingleton<MyServiceMgr>::GetInstance()->IsNetworkLink());
  Platform()->ShowVideoAd();
  char buffer[MyPlatformInterfaceMgr::kVersionSize] = {};
  Platform()->GetAppVersion(buffer);
  EXPECT_EQ(buffer[0], '\0');
  // A pending exception would make most further JNI calls invalid, so the game has to clear it
  // after each refused call.
  EXPECT_FALSE(Jvm::Env()->ExceptionCheck());
  // One warning for each of the three refused calls, in call order, which makes index 1 the video.
  // A fatal check, because the next lines index into the list.
  ASSERT_EQ(warnings.size(), 3u);
  EXPECT_NE(warnings[1].find("JniItf.ShowVideoAd"), std::string::npos) << warnings[1];
  EXPECT_NE(warnings[1].find("IllegalStateException: host refuses ShowVideoAd"), std::string::npos);

  Jvm::SetHostBool("throwing", false);
  EXPECT_TRUE(MySingleton<MyServiceMgr>::GetInstance()->IsNetworkLink());
  EXPECT_EQ(Version(), "9.9");
  // The observer refers to the local list of warnings, so it must be gone before the list is.
  vx::LogSink::Get().SetObserver(nullptr);
}

TEST(JniHostCalls, ServerMethodsAreDeclaredButNeverCalled) {
  JNITEST_START(HostKind::kTestHost);
  const std::pair<const char*, const char*> methods[] = {
      {JniItfMethods::API_CREATE, JniItfMethods::PARAM_CREATE},
      {JniItfMethods::API_LOGIN, JniItfMethods::PARAM_LOGIN},
      {JniItfMethods::API_GET_FBID, JniItfMethods::PARAM_GET_FBID},
      {JniItfMethods::API_LINK_SERVER, JniItfMethods::PARAM_LINK_SERVER},
      {JniItfMethods::API_LINK_LOCAL, JniItfMethods::PARAM_LINK_LOCAL},
      {JniItfMethods::API_LINK_NEW, JniItfMethods::PARAM_LINK_NEW},
      {JniItfMethods::API_REFRESH, JniItfMethods::PARAM_REFRESH},
      {JniItfMethods::API_UPDATE_ROLES, JniItfMethods::PARAM_UPDATE_ROLES},
      {JniItfMethods::API_SET_ROLE, JniItfMethods::PARAM_SET_ROLE},
      {JniItfMethods::API_UPDATE_SKILL, JniItfMethods::PARAM_UPDATE_SKILL},
      {JniItfMethods::API_FARM_MONEY, JniItfMethods::PARAM_FARM_MONEY},
      {JniItfMethods::API_UPDATE_MONEY, JniItfMethods::PARAM_UPDATE_MONEY},
      {JniItfMethods::API_START_GAME, JniItfMethods::PARAM_START_GAME},
      {JniItfMethods::API_END_GAME, JniItfMethods::PARAM_END_GAME},
      {JniItfMethods::API_SET_FRIEND_NUMBER, JniItfMethods::PARAM_SET_FRIEND_NUMBER},
      {JniItfMethods::API_WIN_GAMES_BOARD, JniItfMethods::PARAM_WIN_GAMES_BOARD},
      {JniItfMethods::API_WIN_MONEY_BOARD, JniItfMethods::PARAM_WIN_MONEY_BOARD},
      {JniItfMethods::API_GET_ENEMY, JniItfMethods::PARAM_GET_ENEMY},
      {JniItfMethods::API_GET_FRIEND, JniItfMethods::PARAM_GET_FRIEND},
      {JniItfMethods::API_SET_RANKED, JniItfMethods::PARAM_SET_RANKED},
      {JniItfMethods::API_SET_MISSION, JniItfMethods::PARAM_SET_MISSION},
  };
  // FindClass wants the package with slashes, so the prefix is put before the class name.
  const std::string bridge = std::string("org/vantorix/game/") + JniItfMethods::TARGET_CLASS;
  for (const auto& [name, signature] : methods) {
    // Method hands back a local reference that the caller must delete, or null when the lookup
    // failed.
    jclass cls = nullptr;
    EXPECT_NE(Jvm::Method(bridge.c_str(), name, signature, cls), nullptr) << name << signature;
    if (cls != nullptr) Jvm::Env()->DeleteLocalRef(cls);
  }

  // A whole launch into the home screen calls none of them.
  GameDriver game;
  ASSERT_TRUE(game.Start());
  ASSERT_TRUE(game.StepUntilScene(eSceneWait));
  // Two more seconds on the home screen also catch calls made only after the scene has opened.
  game.Seconds(2.0f);
  // Searching backwards from position 0 can match only at the start, so this tests for the prefix
  // and not for the word somewhere in an entry.
  for (const std::string& call : Jvm::TakeHostCalls())
    EXPECT_EQ(call.rfind("server:", 0), std::string::npos) << call;
}

}  // namespace
