// ContentUpdater: version file → manifest → assets → install, each step started by the
// completion of the one before, all on the game thread.
#include "Engine/update/ContentUpdater.h"

#include <algorithm>
#include <filesystem>

#include "Engine/assets/FileUtils.h"
#include "Engine/base/FileWrite.h"
#include "Engine/base/Log.h"
#include "Engine/net/HttpClient.h"
#include "Engine/platform/Settings.h"
#include "Engine/scene/Director.h"
#include "Engine/scene/Scheduler.h"
#include "Engine/update/ContentPath.h"
#include "Engine/update/Sha256.h"
#include "Engine/update/ZipUnpacker.h"

namespace vx {

namespace {

// Names the scheduled retry together with `this`, so the destructor can cancel it.
constexpr const char* kRetryKey = "ContentUpdater::Retry";
// Lies in the root and not in the staging folder, where MoveStagedFiles would install it as
// content.
constexpr const char* kArchive = ".archive";
// Also caps the configured base delay, which keeps the shift in DownloadFailedAssets within an
// int: 60000 << 10 is 61,440,000.
constexpr int kMaxRetryDelayMs = 60000;

// uint64_t is a different type from one platform to the next, while %llu needs exactly this one.
unsigned long long Ull(uint64_t value) {
  return static_cast<unsigned long long>(value);
}

// Only spaces are encoded: "ui/a b.png" becomes "ui/a%20b.png" after the base. No '/' is put
// between the two, so the base has to bring its own.
std::string AssetUrl(const std::string& base, const std::string& path) {
  std::string url = base;
  for (const char c : path) url += c == ' ' ? std::string("%20") : std::string(1, c);
  return url;
}

// Compares the size first, which spares hashing a file that cannot match. A missing file sets the
// error code and counts as different.
bool SameFile(const std::string& file, const ManifestAsset& asset) {
  std::error_code ec;
  if (file.empty() || std::filesystem::file_size(file, ec) != asset.size || ec) return false;
  std::string sum;
  return Sha256::FileHex(file, sum) && sum == asset.sha256;
}

}  // namespace

ContentUpdater::Limits ContentUpdater::Limits::FromSettings() {
  const Settings& settings = Settings::Get();
  Limits limits;
  // Zero and negative settings fall back to the default, so no bound can be switched off that way.
  auto positive = [&settings](const char* key, int64_t fallback) {
    const int64_t value = settings.GetInt(key, fallback);
    return value > 0 ? value : fallback;
  };
  limits.maxAssetBytes = static_cast<uint64_t>(positive("contentMaxAssetBytes", 8 << 20));
  limits.maxReleaseBytes = static_cast<uint64_t>(positive("contentMaxReleaseBytes", 64 << 20));
  // The minimum is taken in 64 bits before the cast, so a huge setting becomes 100 instead of a
  // wrapped int.
  limits.maxTries = static_cast<int>(std::min<int64_t>(positive("contentUpdateTries", 5), 100));
  limits.retryDelayMs =
      static_cast<int>(std::min<int64_t>(positive("contentRetryDelayMs", 2000), kMaxRetryDelayMs));
  return limits;
}

// Chooses between the packaged and the stored release and puts the winner in the search path.
// Without a usable packaged manifest it returns before touching the storage or setting loaded_,
// and Update then reports eNoLocalManifest.
ContentUpdater::ContentUpdater(const std::string& manifest, const std::string& storage, const Limits& limits)
    : limits_(limits), storage_(storage) {
  // The packaged manifest is read from the packaged files, whatever an earlier updater of this
  // process put in front of them.
  FileUtils::Get().SetSearchPaths(PathsBesideStorage());

  Manifest packaged;
  std::string error;
  const std::string text = FileUtils::Get().ReadText(manifest);
  if (text.empty() || !Manifest::Parse(text, false, packaged, error)) {
    EngineLog(LogPriority::kError, "ContentUpdater: the packaged manifest \"%s\" is unusable (%s)",
              manifest.c_str(), text.empty() ? "missing" : error.c_str());
    return;
  }
  // The application's build is the packaged manifest's, even when a stored release is used.
  appVersion_ = packaged.apkVersion;
  FileUtils::CreateDirectory(storage_.Root());
  // Has to come before ReadManifest: a completed install replaces the stored manifest, and reading
  // first would compare the old release's version.
  storage_.FinishInterruptedInstall();
  Manifest cached;
  // The stored release must be strictly newer. With packaged version 12, a stored 13 is used,
  // while a stored 12 or 11 is wiped.
  if (storage_.ReadManifest(cached) && cached.dataVersion > packaged.dataVersion) {
    local_ = std::move(cached);
  } else {
    storage_.Wipe();  // the packaged content is as new or newer
    local_ = std::move(packaged);
  }
  loaded_ = true;
  UseStorageInSearchPath(local_.searchPaths);
}

ContentUpdater::~ContentUpdater() {
  // The retry callback captures `this` and must not run after the updater is gone.
  Director::Get().GetScheduler().Unschedule(kRetryKey, this);
}

// Filters out the storage root and everything below it, so setting the search path again replaces
// the earlier storage entries instead of piling up copies.
std::vector<std::string> ContentUpdater::PathsBesideStorage() const {
  std::vector<std::string> paths;
  for (const std::string& path : FileUtils::Get().GetSearchPaths())
    if (!path.starts_with(storage_.Root())) paths.push_back(path);
  return paths;
}

void ContentUpdater::UseStorageInSearchPath(const std::vector<std::string>& searchPaths) {
  std::vector<std::string> paths = PathsBesideStorage();
  paths.insert(paths.begin(), storage_.Root());
  // Goes backwards because each path is inserted at the front, which keeps the manifest's order:
  // {"a", "b"} gives root + "a", root + "b", root, then the other paths. Stored files thus come
  // before packaged ones.
  for (auto it = searchPaths.rbegin(); it != searchPaths.rend(); ++it)
    paths.insert(paths.begin(), storage_.Root() + *it);
  FileUtils::Get().SetSearchPaths(paths);
}

// Starts the chain and returns; results reach the listener as events. A manifest without a version
// file address skips straight to the full manifest.
void ContentUpdater::Update() {
  if (!loaded_) {
    Emit(AssetsEvent::eNoLocalManifest);
    return;
  }
  if (local_.remoteVersionUrl.empty()) {
    FetchManifest();
    return;
  }
  Fetch(local_.remoteVersionUrl, [this](const HttpResponse& response) { OnVersionFile(response); });
}

void ContentUpdater::Fetch(const std::string& url, std::function<void(const HttpResponse&)> done,
                           std::function<void(uint64_t)> progress) {
  HttpRequest request;
  request.url = url;
  request.tag = "ContentUpdater";
  request.completion = std::move(done);
  request.progress = std::move(progress);
  // Every request is tied to alive_, as the callbacks passed in here capture `this`.
  request.SetOwner(alive_);
  HttpClient::Get().Send(std::move(request));
}

void ContentUpdater::OnVersionFile(const HttpResponse& response) {
  if (!response.succeeded) {
    // The manifest says the same and more; a missing version file only costs its size.
    EngineLog(LogPriority::kWarn, "ContentUpdater: no version file (%s); reading the manifest",
              response.error.c_str());
    FetchManifest();
    return;
  }
  Emit(AssetsEvent::eUpdateProgression, 100, AssetsEvent::eAssetVersionFile);
  Manifest version;
  // Three ways on: an unreadable version file ends the update with a parse event, a version that
  // settles the matter ends it with its own event, and otherwise the full manifest is fetched.
  if (Read(response, true, version) && !SettledByVersions(version)) FetchManifest();
}

void ContentUpdater::FetchManifest() {
  if (local_.remoteManifestUrl.empty()) {
    EngineLog(LogPriority::kError, "ContentUpdater: the local manifest names no remote manifest");
    Emit(AssetsEvent::eManifestDownloadFail);
    return;
  }
  Fetch(local_.remoteManifestUrl, [this](const HttpResponse& response) { OnManifest(response); });
}

// Everything that can refuse the release as a whole happens here, before the first asset is
// requested. The new version is announced ahead of any asset event.
void ContentUpdater::OnManifest(const HttpResponse& response) {
  if (!response.succeeded) {
    EngineLog(LogPriority::kError, "ContentUpdater: the manifest could not be downloaded (%s)",
              response.error.c_str());
    Emit(AssetsEvent::eManifestDownloadFail);
    return;
  }
  Emit(AssetsEvent::eUpdateProgression, 100, AssetsEvent::eAssetManifest);
  // Both calls have already sent their event when they stop the update, so nothing more is emitted
  // here.
  if (!Read(response, false, remote_) || SettledByVersions(remote_)) return;
  if (!WithinBounds()) {
    Emit(AssetsEvent::eManifestParseFail);
    return;
  }
  AssetsEvent found;
  found.code = AssetsEvent::eNewVersionFound;
  found.remoteDataVersion = remote_.dataVersion;
  // Built by hand because Emit has no parameter for the remote version.
  if (listener_) listener_(found);
  PlanAssets();
  // Lets a resumed download start from its earlier share instead of from zero.
  if (doneBytes_ > 0) Progress();
  // Also right with nothing to fetch: an empty queue leads directly to Finish, which installs the
  // manifest.
  FetchNext();
}

bool ContentUpdater::Read(const HttpResponse& response, bool versionFile, Manifest& out) {
  std::string error;
  // The body is raw bytes without a terminating zero, so its length is passed along.
  const std::string_view text(reinterpret_cast<const char*>(response.body.data()), response.body.size());
  if (Manifest::Parse(text, versionFile, out, error)) return true;
  EngineLog(LogPriority::kError, "ContentUpdater: the %s is unusable (%s)",
            versionFile ? "version file" : "manifest", error.c_str());
  Emit(AssetsEvent::eManifestParseFail);
  return false;
}

// True means that the update is over and the event has been sent; the caller just stops. The
// application's build is checked first, so a release it cannot run is never reported as up to
// date.
bool ContentUpdater::SettledByVersions(const Manifest& remote) {
  if (appVersion_ < remote.apkVersion) {
    EngineLog(LogPriority::kWarn,
              "ContentUpdater: the release needs application %u (this is %u); stored content removed",
              remote.apkVersion, appVersion_);
    storage_.Wipe();
    Emit(AssetsEvent::eNewAppRequired);
    return true;
  }
  if (local_.IsUpToDateWith(remote)) {
    Emit(AssetsEvent::eAlreadyUpToDate);
    return true;
  }
  return false;
}

// Works on the sizes the manifest declares; Keep later holds each download to its declared size.
// The total covers all assets, also those already on the device, and a size equal to a bound
// passes. For archives this counts packed bytes; the unpacked ones are bounded in Keep.
bool ContentUpdater::WithinBounds() {
  uint64_t total = 0;
  for (const auto& [path, asset] : remote_.assets) {
    total += asset.size;
    if (asset.size > limits_.maxAssetBytes) {
      EngineLog(LogPriority::kError, "ContentUpdater: asset \"%s\" of %llu bytes is over the bound of %llu",
                path.c_str(), Ull(asset.size), Ull(limits_.maxAssetBytes));
      return false;
    }
  }
  if (total > limits_.maxReleaseBytes) {
    EngineLog(LogPriority::kError, "ContentUpdater: the release of %llu bytes is over the bound of %llu",
              Ull(total), Ull(limits_.maxReleaseBytes));
    return false;
  }
  return true;
}

// Splits the assets into present, staged and missing, and resets the counters. With 100 bytes on
// the device, 300 staged and 600 missing, totalBytes_ is 900 and doneBytes_ is 300, so progress
// starts at 33 percent.
void ContentUpdater::PlanAssets() {
  std::set<std::string> staged;
  queue_.clear();
  failed_.clear();
  totalBytes_ = doneBytes_ = unpacked_ = 0;
  for (const auto& [path, asset] : remote_.assets) {
    if (IsOnDevice(path, asset)) continue;
    totalBytes_ += asset.size;
    // An archive leaves only its unpacked files in staging, which cannot be checked against its
    // checksum, so it is always queued again.
    if (!asset.compressed && SameFile(storage_.Staging() + path, asset)) {  // fetched by a try cut short
      staged.insert(path);
      doneBytes_ += asset.size;
      continue;
    }
    queue_.push_back(path);
  }
  // Must run before the first download is stored, or it would delete that file too. Files unpacked
  // by an earlier run go as well, since their archive is fetched anew.
  storage_.PruneStaging(staged);
}

bool ContentUpdater::IsOnDevice(const std::string& path, const ManifestAsset& asset) const {
  if (asset.compressed) {  // only its unpacked files are kept: trust the release that brought it
    const auto known = local_.assets.find(path);
    return known != local_.assets.end() && known->second.sha256 == asset.sha256 &&
           known->second.size == asset.size;
  }
  // The lookup goes through the search path, so an unchanged packaged file counts as present just
  // like a stored one.
  return SameFile(FileUtils::Get().FullPath(path), asset);
}

// Fills the free download slots and is called again after each asset. It is also the one place
// that notices the end of a round.
void ContentUpdater::FetchNext() {
  while (inFlight_ < static_cast<size_t>(limits_.parallel) && !queue_.empty()) {
    // A copy, because the queue entry is erased on the next line and both callbacks need the path
    // later.
    const std::string path = queue_.front();
    queue_.erase(queue_.begin());
    ++inFlight_;
    Fetch(
        AssetUrl(remote_.packageUrl, path),
        [this, path](const HttpResponse& response) { OnAsset(path, response); },
        [this, path](uint64_t received) {
          // Capped at the declared size so that an overlong response cannot push the progress past
          // 100 percent.
          arriving_[path] = std::min(received, remote_.assets[path].size);
          Progress();
        });
  }
  // An empty queue is not enough: the last downloads may still be on their way and may still fail.
  if (queue_.empty() && inFlight_ == 0) Finish();
}

// Each finished request frees its slot whether it worked or not, so one bad asset does not hold up
// the rest; they stay staged for the retry.
void ContentUpdater::OnAsset(const std::string& path, const HttpResponse& response) {
  --inFlight_;
  // Comes before doneBytes_ grows, otherwise the asset's bytes would be counted twice in Progress.
  arriving_.erase(path);
  const ManifestAsset& asset = remote_.assets[path];
  if (!response.succeeded) {
    EngineLog(LogPriority::kError, "ContentUpdater: \"%s\" could not be downloaded (%s)", path.c_str(),
              response.error.c_str());
    AssetFailed(path, AssetsEvent::eUpdateAssetError);
  } else if (Keep(path, asset, response)) {
    doneBytes_ += asset.size;
    Progress();
    Emit(AssetsEvent::eAssetUpdated, 0, AssetsEvent::eAssetFile, path);
  }
  FetchNext();
}

// Nothing reaches the disk until size and checksum both match the manifest. Each failing branch
// records the asset through AssetFailed, so the caller needs only the result.
bool ContentUpdater::Keep(const std::string& path, const ManifestAsset& asset, const HttpResponse& response) {
  if (response.body.size() != asset.size) {
    EngineLog(LogPriority::kError, "ContentUpdater: \"%s\" has %zu bytes, not %llu; not installed",
              path.c_str(), response.body.size(), Ull(asset.size));
    AssetFailed(path, AssetsEvent::eUpdateAssetError);
    return false;
  }
  if (Sha256::Hex(response.body.data(), response.body.size()) != asset.sha256) {
    EngineLog(LogPriority::kError, "ContentUpdater: \"%s\" does not match its checksum; not installed",
              path.c_str());
    AssetFailed(path, AssetsEvent::eUpdateAssetError);
    return false;
  }
  const std::string staging = storage_.Staging();
  if (asset.compressed) {
    const std::string archive = storage_.Root() + kArchive;
    uint64_t written = 0;
    std::string error;
    // The steps stop at the first failure. The second limit is what earlier archives left of the
    // release bound: with 64 MiB allowed and 40 already unpacked, this one may write 24.
    const bool unpacked =
        FileUtils::CreateDirectory(staging) &&
        FileWrite::WriteWhole(archive, response.body.data(), response.body.size()) &&
        ZipUnpacker::Unpack(archive, staging, {limits_.maxAssetBytes, limits_.maxReleaseBytes - unpacked_},
                            written, error);
    std::filesystem::remove(archive);
    unpacked_ += written;
    if (!unpacked) {
      EngineLog(LogPriority::kError, "ContentUpdater: archive \"%s\" refused (%s)", path.c_str(),
                error.c_str());
      AssetFailed(path, AssetsEvent::eDecompressFail);
    }
    return unpacked;
  }
  const size_t slash = path.rfind('/');
  // The parent folder has to exist before the write: "ui/a/b.png" needs "ui/a" inside staging,
  // while a path without a slash needs only staging itself.
  const bool written =
      FileUtils::CreateDirectory(slash == std::string::npos ? staging : staging + path.substr(0, slash)) &&
      ContentPath::HasNoLinks(staging, path) &&
      FileWrite::WriteWhole(staging + path, response.body.data(), response.body.size());
  if (!written) {
    EngineLog(LogPriority::kError, "ContentUpdater: \"%s\" could not be stored", path.c_str());
    AssetFailed(path, AssetsEvent::eUpdateAssetError);
  }
  return written;
}

// failed_ decides in Finish whether the release may be installed, and it is the list the retry
// starts from.
void ContentUpdater::AssetFailed(const std::string& path, int code) {
  failed_.insert(path);
  Emit(code, 0, AssetsEvent::eAssetFile, path);
}

void ContentUpdater::Finish() {
  // With even one asset missing, Install is not reached and the current release stays in use.
  if (failed_.empty() && storage_.Install(remote_)) {
    // Later calls of Update now compare the server's version with the new release.
    local_ = remote_;
    UseStorageInSearchPath(local_.searchPaths);
    EngineLog(LogPriority::kInfo, "ContentUpdater: release %u installed", local_.dataVersion);
    Emit(AssetsEvent::eUpdateFinished);
    return;
  }
  // Counted before the event, because a listener may call DownloadFailedAssets from inside it and
  // the delay depends on this number.
  ++tries_;
  Emit(AssetsEvent::eUpdateFailed);
}

bool ContentUpdater::DownloadFailedAssets() {
  if (failed_.empty()) return false;  // nothing to fetch again (or a release that cannot be installed)
  // With 5 tries allowed, failures one to four each get another round and the fifth ends it.
  if (tries_ >= limits_.maxTries) {
    EngineLog(LogPriority::kWarn,
              "ContentUpdater: giving up after %d failed tries; the content on the device stays", tries_);
    return false;
  }
  // Doubles with each failed try: a base of 2000 ms gives 2, 4, 8 and 16 seconds after tries one
  // to four. A sixth would reach 64 seconds and be cut to 60.
  const int delayMs = std::min(kMaxRetryDelayMs, limits_.retryDelayMs << std::clamp(tries_ - 1, 0, 10));
  Director::Get().GetScheduler().Schedule(
      [this](float) {
        // The failures become the new queue, and the set is cleared so that only this round's
        // failures count in Finish. doneBytes_ is kept, so progress carries on from the assets
        // already fetched.
        queue_.assign(failed_.begin(), failed_.end());
        failed_.clear();
        FetchNext();
      },
      this, 0, 0, static_cast<float>(delayMs) / 1000.0f, false, kRetryKey);
  return true;
}

void ContentUpdater::Emit(int code, float percent, AssetsEvent::Asset asset, const std::string& path) {
  // Without a listener the event is dropped, not kept for a later one.
  if (!listener_) return;
  AssetsEvent event;
  event.code = code;
  event.percent = percent;
  event.asset = asset;
  event.path = path;
  listener_(event);
}

// Adds the finished bytes and the partial ones of running downloads: 300 done and 200 arriving out
// of 1000 give 50 percent.
void ContentUpdater::Progress() {
  uint64_t bytes = doneBytes_;
  for (const auto& [path, received] : arriving_) bytes += received;
  // A total of zero, as when the queued assets are all empty files, counts as complete and avoids
  // dividing by zero.
  const double share = totalBytes_ == 0 ? 1.0 : static_cast<double>(bytes) / static_cast<double>(totalBytes_);
  Emit(AssetsEvent::eUpdateProgression, static_cast<float>(share * 100.0));
}

}  // namespace vx
