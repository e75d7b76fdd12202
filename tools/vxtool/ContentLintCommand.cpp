// "vxtool content lint [DIR]": prints one line per finding and exits 1 when there is any.
#include <cstdio>
#include <filesystem>
#include <string>

#include "Engine/base/Log.h"
#include "VxTool.h"
#include "contentlint/ContentLint.h"

namespace vxtool {

int ContentLintCommand(const Args& args) {
  if (args.size() > 1) {
    std::fprintf(stderr, "usage: vxtool content lint [DIR]\n");
    return 2;
  }
  const std::string root = args.empty() ? std::string(VX_DEFAULT_CONTENT_DIR) : args[0];
  if (!std::filesystem::is_directory(root + "/Data")) {
    std::fprintf(stderr, "vxtool content lint: \"%s\" has no Data folder\n", root.c_str());
    return 2;
  }
  // The game's own error lines repeat what the findings say; keep the output to the findings.
  vx::LogSink::Get().SetConsole(false);
  const std::vector<std::string> findings = ContentLint::Run(root);
  for (const std::string& line : findings) std::printf("%s\n", line.c_str());
  if (findings.empty()) {
    std::printf("%s: content OK\n", root.c_str());
    return 0;
  }
  std::printf("%s: %zu finding%s\n", root.c_str(), findings.size(), findings.size() == 1 ? "" : "s");
  return 1;
}

}  // namespace vxtool
