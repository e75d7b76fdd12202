// Fuzz target of the content manifest and version-file reader: any bytes either are refused
// with a reason or give a release whose every path is one the storage folder accepts, and what
// is read writes back to a text that reads the same.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "Engine/update/ContentPath.h"
#include "Engine/update/Manifest.h"

namespace {

void Check(std::string_view text, bool versionFile) {
  vx::Manifest manifest;
  std::string error;
  if (!vx::Manifest::Parse(text, versionFile, manifest, error)) {
    if (error.empty()) __builtin_trap();
    return;
  }
  for (const auto& [path, asset] : manifest.assets)
    if (!vx::ContentPath::IsSafe(path) || asset.size > vx::Manifest::kMaxSize || asset.sha256.size() != 64)
      __builtin_trap();
  for (const std::string& path : manifest.searchPaths)
    if (!vx::ContentPath::IsSafe(path)) __builtin_trap();
  for (const std::string* url :
       {&manifest.packageUrl, &manifest.remoteManifestUrl, &manifest.remoteVersionUrl})
    if (!url->empty() && !vx::Manifest::IsWebUrl(*url)) __builtin_trap();
  if (!manifest.IsUpToDateWith(manifest)) __builtin_trap();
  const std::string written = manifest.Write(versionFile);
  vx::Manifest again;
  if (!vx::Manifest::Parse(written, versionFile, again, error) || again.Write(versionFile) != written)
    __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  Check(text, false);
  Check(text, true);
  vx::ContentPath::IsSafe(text);
  return 0;
}
