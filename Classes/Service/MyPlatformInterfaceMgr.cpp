// MyPlatformInterfaceMgr: advertisement and version calls through the host bridge.
#include "Service/MyPlatformInterfaceMgr.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>

#include "Engine/platform/HostBridge.h"

MyPlatformInterfaceMgr* MyPlatformInterfaceMgr::instance_ = nullptr;

// Built on the first call and kept until Release, after which the next call builds a fresh object.
// A pointer kept from before Release is dangling, so callers fetch it again.
MyPlatformInterfaceMgr* MyPlatformInterfaceMgr::GetInstance() {
  if (instance_ == nullptr) {
    instance_ = new MyPlatformInterfaceMgr();
    instance_->Init();
  }
  return instance_;
}

void MyPlatformInterfaceMgr::Release() {
  delete instance_;
  instance_ = nullptr;
}

void MyPlatformInterfaceMgr::PrepareAd() {
  vx::HostBridge::Get().CallVoid(kTargetClass, "PrepareAd", "()V");
}

void MyPlatformInterfaceMgr::ShowAdBanner(bool show) {
  // The signature has to agree with the argument list: Z is the one boolean passed and V means no
  // return value.
  vx::HostBridge::Get().CallVoid(kTargetClass, "ShowAdBanner", "(Z)V", {show});
}

void MyPlatformInterfaceMgr::ShowAd() {
  vx::HostBridge::Get().CallVoid(kTargetClass, "ShowAd", "()V");
}

void MyPlatformInterfaceMgr::ShowVideoAd() {
  vx::HostBridge::Get().CallVoid(kTargetClass, "ShowVideoAd", "()V");
}

void MyPlatformInterfaceMgr::GetAppVersion(char* destination, size_t size) {
  // A size of 0 has to stop here, because size - 1 below would wrap round to a huge count.
  if (destination == nullptr || size == 0) return;
  const std::optional<std::string> version =
      vx::HostBridge::Get().CallString(kTargetClass, "GetAppVersion", "()Ljava/lang/String;");
  if (!version) return;
  // One byte is held back for the terminator: with the default size of 100 at most 99 characters
  // are copied, and "1.2.3" copies 5 and puts the zero at index 5.
  const size_t n = std::min(version->size(), size - 1);
  std::memcpy(destination, version->data(), n);
  destination[n] = '\0';
}
