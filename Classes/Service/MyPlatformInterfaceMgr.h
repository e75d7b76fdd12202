// MyPlatformInterfaceMgr: the game's calls to the application host for advertisements and the
// app version. A host without a method makes the call do nothing.
#pragma once

#include <cstddef>

class MyPlatformInterfaceMgr {
 public:
  static constexpr const char* kTargetClass = "JniItf";
  static constexpr size_t kVersionSize = 100;

  // Built on first use; Release deletes it.
  static MyPlatformInterfaceMgr* GetInstance();
  static void Release();
  virtual ~MyPlatformInterfaceMgr() = default;

  void Init() {}
  void PrepareAd();
  void ShowAdBanner(bool show);
  void ShowAd();
  void ShowVideoAd();
  // Copies the host's version text with its terminating zero into `destination` (`size`
  // bytes, cut to fit); leaves it untouched when the host has no version.
  void GetAppVersion(char* destination, size_t size = kVersionSize);

 private:
  MyPlatformInterfaceMgr() = default;
  static MyPlatformInterfaceMgr* instance_;
};
