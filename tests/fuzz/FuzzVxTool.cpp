// Fuzz target of vxtool's commands that read files people hand it: the first byte picks the
// command, the rest splits at every NUL; the last part becomes the file and its path the last
// argument, the parts before it are the options. What the commands print goes to /dev/null
// (their complaints on stderr stay, as libFuzzer reports there too).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>

#include "Engine/base/Log.h"
#include "FuzzScratch.h"
#include "VxTool.h"

namespace {
int (*const kCommands[])(const vxtool::Args&) = {vxtool::EnvelopeDecodeCommand, vxtool::EnvelopeEncodeCommand,
                                                 vxtool::SaveCheckCommand, vxtool::SaveDumpCommand};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = [] {
    vx::LogSink::Get().SetConsole(false);
    // The envelope commands read the player's settings file: keep them on an empty folder.
    setenv("XDG_CONFIG_HOME", fuzz::ScratchDir().c_str(), 1);
    if (std::freopen("/dev/null", "w", stdout) == nullptr) __builtin_trap();
    return true;
  }();
  (void)ready;
  if (size == 0) return 0;
  vxtool::Args args;
  size_t start = 1;
  for (size_t i = 1; i < size; ++i) {
    if (data[i] != 0) continue;
    args.emplace_back(reinterpret_cast<const char*>(data + start), i - start);
    start = i + 1;
  }
  args.push_back(fuzz::WriteScratch("input.bin", data + start, size - start));
  kCommands[data[0] % std::size(kCommands)](args);
  return 0;
}
