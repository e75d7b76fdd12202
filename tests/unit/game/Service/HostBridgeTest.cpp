// The host bridge with the desktop host, and the game's platform calls on top of it.
#include "Engine/platform/HostBridge.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "Base/MySingleton.h"
#include "Engine/platform/Settings.h"
#include "Engine/platform/desktop/DesktopHost.h"
#include "Service/MyPlatformInterfaceMgr.h"
#include "Service/MyServiceMgr.h"
#include "support/LogCapture.h"

namespace {

// A host that has no methods at all.
class EmptyHost : public vx::HostBackend {
 public:
  // An empty optional means "no such method", which differs from a method that answered false.
  // Callers then fall back to their default.
  std::optional<vx::HostValue> CallStatic(const std::string&, const std::string&, const std::string&,
                                          const std::vector<vx::HostValue>&) override {
    return std::nullopt;
  }
};

// Backend and settings are shared by the whole process, so the destructor puts back the desktop
// host, the offline state and an empty version, and releases the platform manager. Without this a
// later test would inherit a missing host or a live network.
struct Bridge : ::testing::Test {
  ~Bridge() override {
    vx::HostBridge::Get().SetBackend(std::make_unique<vx::DesktopHost>());
    vx::Settings::Get().Set("network", "false");
    vx::Settings::Get().Set("appVersion", "");
    MyPlatformInterfaceMgr::Release();
  }
};

TEST_F(Bridge, DesktopHostAnswersFromTheSettings) {
  vx::HostBridge& bridge = vx::HostBridge::Get();
  vx::Settings::Get().Set("network", "true");
  // The last argument is the fallback for an unanswered call. It is false here, so a true result
  // can only have come from the host.
  EXPECT_TRUE(bridge.CallBool("JniItf", "C2JIsNetworkLink", "()Z", false));
  EXPECT_TRUE(MySingleton<MyServiceMgr>::GetInstance()->IsNetworkLink());
  vx::Settings::Get().Set("network", "false");
  EXPECT_FALSE(MySingleton<MyServiceMgr>::GetInstance()->IsNetworkLink());

  // Methods are found by class, name and signature together.
  EXPECT_FALSE(bridge.CallStatic("JniItf", "C2JIsNetworkLink", "()V"));
  EXPECT_FALSE(bridge.CallStatic("Other", "C2JIsNetworkLink", "()Z"));
  EXPECT_FALSE(bridge.CallStatic("JniItf", "C2JLogin", "(Ljava/lang/String;Ljava/lang/String;)V"));

  char version[MyPlatformInterfaceMgr::kVersionSize] = {};
  MyPlatformInterfaceMgr::GetInstance()->GetAppVersion(version);
  // This test has not set appVersion yet, so the version built into the program is the answer.
  EXPECT_STREQ(version, VX_VERSION);
  vx::Settings::Get().Set("appVersion", std::string(150, 'v'));
  MyPlatformInterfaceMgr::GetInstance()->GetAppVersion(version);
  EXPECT_EQ(std::strlen(version), 99u);  // cut to the caller's buffer
}

TEST_F(Bridge, AdvertisementsAreLoggedOnTheDesktop) {
  LogCapture log;
  MyPlatformInterfaceMgr* platform = MyPlatformInterfaceMgr::GetInstance();
  platform->PrepareAd();
  platform->ShowAdBanner(true);
  platform->ShowAdBanner(false);
  platform->ShowAd();
  platform->ShowVideoAd();
  // The space after "ShowAd" matters: without it the entry would also match the "ShowAdBanner"
  // lines and prove nothing about ShowAd.
  for (const char* line : {"PrepareAd", "ShowAdBanner show", "ShowAdBanner hide", "ShowAd ", "ShowVideoAd"})
    EXPECT_TRUE(log.Contains(line)) << line;
}

TEST_F(Bridge, AMissingHostMethodDoesNothing) {
  vx::HostBridge::Get().SetBackend(std::make_unique<EmptyHost>());
  // The setting says the network is up, so the false below must come from the missing method and
  // not from the settings.
  vx::Settings::Get().Set("network", "true");
  EXPECT_FALSE(MySingleton<MyServiceMgr>::GetInstance()->IsNetworkLink());
  char version[MyPlatformInterfaceMgr::kVersionSize] = {};
  MyPlatformInterfaceMgr::GetInstance()->GetAppVersion(version);
  // Counting zeros over the whole array checks every byte of the buffer; a string comparison would
  // stop at the first one.
  EXPECT_EQ(std::count(version, version + sizeof version, '\0'), static_cast<long>(sizeof version));
  MyPlatformInterfaceMgr::GetInstance()->ShowVideoAd();
  // A null backend is accepted, and calls then give their fallback just as with a host that lacks
  // the method.
  vx::HostBridge::Get().SetBackend(nullptr);  // no host at all
  EXPECT_FALSE(MySingleton<MyServiceMgr>::GetInstance()->IsNetworkLink());
}

}  // namespace
