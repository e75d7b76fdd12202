// AssetsUpdater: what the loading scene needs of a manifest-based content updater — whether
// its local manifest loaded, the local content version, its events and a retry of the assets
// a download missed. Create makes the real updater (ContentUpdater) unless a test installed a
// factory of its own.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace vx {

struct AssetsEvent {
  enum Code : int {
    eNoLocalManifest = 0,
    eManifestDownloadFail = 1,
    eManifestParseFail = 2,
    eNewVersionFound = 3,
    eAlreadyUpToDate = 4,
    eUpdateProgression = 5,
    eAssetUpdated = 6,
    eUpdateAssetError = 7,
    eUpdateFinished = 8,
    eUpdateFailed = 9,
    eDecompressFail = 10,
    eNewAppRequired = 11,
  };
  // Which file a progress event is about.
  enum Asset : int { eAssetFile = 0, eAssetVersionFile = 1, eAssetManifest = 2 };

  int code = eNoLocalManifest;
  float percent = 0;  // overall percent of a progress event
  Asset asset = eAssetFile;
  uint32_t remoteDataVersion = 0;  // with a new version found
  std::string path;                // the asset of events 6, 7 and 10
};

class AssetsUpdater {
 public:
  using Listener = std::function<void(const AssetsEvent&)>;
  // Makes an updater for the packaged manifest and the storage directory.
  using Factory =
      std::function<std::unique_ptr<AssetsUpdater>(const std::string& manifest, const std::string& storage)>;

  virtual ~AssetsUpdater() = default;
  virtual bool IsLocalManifestLoaded() const = 0;
  virtual uint32_t GetLocalDataVersion() const = 0;
  // Events arrive on the game thread.
  virtual void SetListener(Listener listener) = 0;
  virtual void Update() = 0;
  // Fetches the assets the last try missed, after a delay that grows with every try; false
  // (and nothing more is fetched) once the tries allowed are used up.
  virtual bool DownloadFailedAssets() = 0;

  // The installed factory's updater, else the content updater.
  static std::unique_ptr<AssetsUpdater> Create(const std::string& manifest, const std::string& storage);
  static void SetFactory(Factory factory) { Slot() = std::move(factory); }

 private:
  static Factory& Slot() {
    static Factory factory;
    return factory;
  }
};

}  // namespace vx
