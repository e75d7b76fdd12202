// ContentUpdater: brings the downloadable content in the storage folder up to date with the
// newest release on the content server. It reads the version file, then the manifest when the
// release is newer, fetches every asset the device does not already hold, checks each against
// its size and SHA-256 before it is kept, unpacks archives, and installs the release only once
// every asset is in (ContentStorage). Events on the game thread, with the codes of AssetsEvent.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Engine/update/AssetsUpdater.h"
#include "Engine/update/ContentStorage.h"
#include "Engine/update/Manifest.h"

namespace vx {

struct HttpResponse;

class ContentUpdater : public AssetsUpdater {
 public:
  struct Limits {
    uint64_t maxAssetBytes = 8u << 20;
    uint64_t maxReleaseBytes = 64u << 20;
    int maxTries = 5;
    int retryDelayMs = 2000;  // doubled after every failed try
    int parallel = 4;         // downloads in flight at once
    // "contentMaxAssetBytes", "contentMaxReleaseBytes", "contentUpdateTries", "contentRetryDelayMs".
    static Limits FromSettings();
  };

  ContentUpdater(const std::string& manifest, const std::string& storage, const Limits& limits);
  ~ContentUpdater() override;

  bool IsLocalManifestLoaded() const override { return loaded_; }
  uint32_t GetLocalDataVersion() const override { return local_.dataVersion; }
  void SetListener(Listener listener) override { listener_ = std::move(listener); }
  void Update() override;
  bool DownloadFailedAssets() override;

 private:
  std::vector<std::string> PathsBesideStorage() const;
  void UseStorageInSearchPath(const std::vector<std::string>& searchPaths);
  void Fetch(const std::string& url, std::function<void(const HttpResponse&)> done,
             std::function<void(uint64_t)> progress = nullptr);
  void OnVersionFile(const HttpResponse& response);
  void FetchManifest();
  void OnManifest(const HttpResponse& response);
  // Parses a downloaded manifest or version file; false after event 2.
  bool Read(const HttpResponse& response, bool versionFile, Manifest& out);
  // The version rule; true when it settled the update (events 11 or 4).
  bool SettledByVersions(const Manifest& remote);
  bool WithinBounds();
  void PlanAssets();
  bool IsOnDevice(const std::string& path, const ManifestAsset& asset) const;
  void FetchNext();
  void OnAsset(const std::string& path, const HttpResponse& response);
  bool Keep(const std::string& path, const ManifestAsset& asset, const HttpResponse& response);
  void AssetFailed(const std::string& path, int code);
  void Finish();
  void Emit(int code, float percent = 0, AssetsEvent::Asset asset = AssetsEvent::eAssetFile,
            const std::string& path = "");
  void Progress();

  Limits limits_;
  ContentStorage storage_;
  Manifest local_;
  Manifest remote_;
  bool loaded_ = false;
  uint32_t appVersion_ = 0;  // "apkVersion" of the packaged manifest: this build
  Listener listener_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);  // completions run only while it lives

  std::vector<std::string> queue_;  // assets still to request
  std::set<std::string> failed_;
  std::map<std::string, uint64_t> arriving_;  // bytes so far of the assets in flight
  size_t inFlight_ = 0;
  uint64_t totalBytes_ = 0;
  uint64_t doneBytes_ = 0;
  uint64_t unpacked_ = 0;  // bytes the release's archives unpacked so far (one bound for all)
  int tries_ = 0;
};

}  // namespace vx
