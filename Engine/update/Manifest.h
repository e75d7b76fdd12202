// Manifest: one release of the downloadable content — where its newer releases are announced,
// its version numbers, and the files it is made of with their sizes and checksums. The version
// file is the same document without "assets" and "searchPaths". The format is our own JSON
// (docs/formats/manifest.md); Parse takes any bytes and never trusts them.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace vx {

struct ManifestAsset {
  uint64_t size = 0;
  std::string sha256;       // 64 lower-case hexadecimal digits
  bool compressed = false;  // a zip archive, unpacked into the storage folder
};

struct Manifest {
  static constexpr size_t kMaxTextBytes = 4u << 20;
  static constexpr size_t kMaxAssets = 20000;
  static constexpr size_t kMaxSearchPaths = 16;
  static constexpr size_t kMaxGroups = 256;
  static constexpr size_t kMaxUrlLength = 2048;
  // Largest size a manifest may name: JSON numbers past 2^53 lose their last digits.
  static constexpr uint64_t kMaxSize = uint64_t{1} << 53;

  std::string remoteManifestUrl;
  std::string remoteVersionUrl;
  uint32_t dataVersion = 0;
  std::map<std::string, std::string> groupVersions;
  std::string engineVersion;
  uint32_t apkVersion = 0;
  std::string packageUrl;
  std::map<std::string, ManifestAsset> assets;
  std::vector<std::string> searchPaths;

  // Fills `out` from the text; false with `error` saying what is wrong (the first fault found).
  // A version file (`versionFile`) needs no "assets"; a manifest must have them.
  static bool Parse(std::string_view text, bool versionFile, Manifest& out, std::string& error);
  // The whole manifest, or with `versionFile` the version file (no assets, no search paths).
  std::string Write(bool versionFile = false) const;

  // Whether this (local) release needs nothing from `remote`: its "dataVersion" is not greater
  // and both name the same groups with the same versions.
  bool IsUpToDateWith(const Manifest& remote) const;
  static bool IsWebUrl(std::string_view url);
};

}  // namespace vx
