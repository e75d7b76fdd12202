// "vxtool content release DIR --base-url URL --out OUT --data-version N": cuts a content
// release from a content folder for the content server — every file of DIR with its size and
// SHA-256 in "project.manifest", the same versions in "version.manifest", and the files
// themselves (folders named with --archive go as one zip each). The folder is linted first and
// any finding stops the release. The manifests are written last, version file at the very end,
// so a server that serves OUT never announces a release whose files are not all there.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "ContentRelease.h"
#include "Engine/base/Log.h"
#include "VxTool.h"
#include "contentlint/ContentLint.h"

namespace vxtool {

namespace {

constexpr const char* kUsage =
    "usage: vxtool content release DIR --base-url URL --out OUT --data-version N [--apk-version N]\n"
    "       [--group NAME=VERSION]... [--archive FOLDER]...\n";

bool ParseNumber(const std::string& text, uint32_t& out) {
  if (text.empty() || text.size() > 10 || text.find_first_not_of("0123456789") != std::string::npos)
    return false;
  const unsigned long long value = std::stoull(text);
  if (value > 0xFFFFFFFFull) return false;
  out = static_cast<uint32_t>(value);
  return true;
}

// Fills `options` from the arguments; false (after a line on standard error) on wrong use.
bool ParseArgs(const Args& args, ReleaseOptions& options) {
  bool haveVersion = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const bool hasValue = i + 1 < args.size();
    if (arg == "--base-url" && hasValue) {
      options.baseUrl = args[++i];
    } else if (arg == "--out" && hasValue) {
      options.out = args[++i];
    } else if (arg == "--data-version" && hasValue) {
      haveVersion = ParseNumber(args[++i], options.dataVersion);
      if (!haveVersion)
        std::fprintf(stderr, "vxtool content release: --data-version takes 0 to 4294967295\n");
    } else if (arg == "--apk-version" && hasValue) {
      options.hasApkVersion = ParseNumber(args[++i], options.apkVersion);
      if (!options.hasApkVersion) {
        std::fprintf(stderr, "vxtool content release: --apk-version takes 0 to 4294967295\n");
        return false;
      }
    } else if (arg == "--group" && hasValue) {
      const std::string& group = args[++i];
      const size_t equals = group.find('=');
      if (equals == 0 || equals == std::string::npos) {
        std::fprintf(stderr, "vxtool content release: --group takes NAME=VERSION\n");
        return false;
      }
      options.groups[group.substr(0, equals)] = group.substr(equals + 1);
    } else if (arg == "--archive" && hasValue) {
      options.archives.push_back(args[++i]);
    } else if (options.dir.empty() && !arg.starts_with("--")) {
      options.dir = arg;
    } else {
      std::fprintf(stderr, "vxtool content release: unexpected \"%s\"\n", arg.c_str());
      return false;
    }
  }
  if (options.dir.empty() || options.baseUrl.empty() || options.out.empty() || !haveVersion) {
    std::fputs(kUsage, stderr);
    return false;
  }
  return true;
}

}  // namespace

int ContentReleaseCommand(const Args& args) {
  ReleaseOptions options;
  if (!ParseArgs(args, options)) return 2;
  if (!std::filesystem::is_directory(options.dir + "/Data")) {
    std::fprintf(stderr, "vxtool content release: \"%s\" has no Data folder\n", options.dir.c_str());
    return 2;
  }
  vx::LogSink::Get().SetConsole(false);
  const std::vector<std::string> findings = ContentLint::Run(options.dir);
  if (!findings.empty()) {
    for (const std::string& line : findings) std::printf("%s\n", line.c_str());
    std::printf("%s: %zu finding%s; no release cut\n", options.dir.c_str(), findings.size(),
                findings.size() == 1 ? "" : "s");
    return 1;
  }
  std::string error;
  ReleaseSummary summary;
  if (!CutRelease(options, summary, error)) {
    std::fprintf(stderr, "vxtool content release: %s\n", error.c_str());
    return 1;
  }
  std::printf("%s: release %u, %zu assets, %llu bytes\n", options.out.c_str(), options.dataVersion,
              summary.assets, static_cast<unsigned long long>(summary.bytes));
  return 0;
}

}  // namespace vxtool
