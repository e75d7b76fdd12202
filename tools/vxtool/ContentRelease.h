// ContentRelease: writes a content release (manifests and assets) from a content folder; the
// work behind "vxtool content release".
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace vxtool {

struct ReleaseOptions {
  std::string dir;
  std::string baseUrl;  // http(s)://..., or "{base}" for the reference server to fill in
  std::string out;
  uint32_t dataVersion = 0;
  uint32_t apkVersion = 0;
  bool hasApkVersion = false;  // else the packaged manifest's, else 0
  std::map<std::string, std::string> groups;
  std::vector<std::string> archives;  // folders of DIR that go as one zip asset each
};

struct ReleaseSummary {
  size_t assets = 0;
  uint64_t bytes = 0;
};

bool CutRelease(const ReleaseOptions& options, ReleaseSummary& summary, std::string& error);

}  // namespace vxtool
