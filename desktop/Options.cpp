// Options: parsing and usage.
#include "Options.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace {
bool ReadInt(const char* text, int& out) {
  char* end = nullptr;
  const long value = std::strtol(text, &end, 10);
  if (end == text || *end != '\0' || value < 0 || value > 100000000) return false;
  out = static_cast<int>(value);
  return true;
}
}  // namespace

bool ParseOptions(int argc, char** argv, Options& o, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    auto value = [&](const char*& out) {
      if (i + 1 >= argc) {
        error = std::string(arg) + " needs a value";
        return false;
      }
      out = argv[++i];
      return true;
    };
    const char* v = nullptr;
    if (arg == "--help" || arg == "-h") {
      o.help = true;
    } else if (arg == "--headless") {
      o.headless = true;
    } else if (arg == "--frames") {
      if (!value(v)) return false;
      if (!ReadInt(v, o.frames)) {
        error = "--frames takes a count";
        return false;
      }
    } else if (arg == "--content") {
      if (!value(v)) return false;
      o.contentDir = v;
    } else if (arg == "--data-dir") {
      if (!value(v)) return false;
      o.dataDir = v;
    } else if (arg == "--log-file") {
      if (!value(v)) return false;
      o.logFile = v;
    } else if (arg == "--size") {
      if (!value(v) || std::sscanf(v, "%dx%d", &o.width, &o.height) != 2 || o.width <= 0 || o.height <= 0) {
        error = "--size takes WIDTHxHEIGHT";
        return false;
      }
    } else {
      error = "unknown flag " + std::string(arg);
      return false;
    }
  }
  return true;
}

void PrintUsage(const char* program) {
  std::printf(
      "usage: %s [flags]\n"
      "\n"
      "Vantorix, the true-or-false quiz game.\n"
      "\n"
      "flags:\n"
      "  --help              print this text and exit\n"
      "  --headless          run without a window (the only mode of this build)\n"
      "  --frames N          run N frames of 1/60 s, then shut down normally\n"
      "                      (headless default: 300 frames, five seconds of game time)\n"
      "  --content DIR       the packaged content (default: the source tree's content/)\n"
      "  --data-dir DIR      where the save files live (default: $XDG_DATA_HOME/vantorix)\n"
      "  --log-file FILE     also append every log line to FILE\n"
      "  --size WxH          frame size of the headless view in pixels (default 640x1136)\n",
      program);
}
