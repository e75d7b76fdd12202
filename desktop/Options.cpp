// Options: parsing and usage.
#include "Options.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace {
// Accepts a whole decimal number from 0 to 100000000 that fills the entire argument: "300" gives
// 300, while "", "12x" and "-1" are refused. On refusal `out` keeps its old value, so the option
// stays at its default.
bool ReadInt(const char* text, int& out) {
  char* end = nullptr;
  const long value = std::strtol(text, &end, 10);
  // strtol clamps a number too big for long to the type's limits, which lie outside this range, so
  // overflow is refused without looking at errno. The upper bound also keeps the cast to int
  // lossless.
  if (end == text || *end != '\0' || value < 0 || value > 100000000) return false;
  out = static_cast<int>(value);
  return true;
}

bool ReadFraction(const char* text, float& out) {
  char* end = nullptr;
  const float value = std::strtof(text, &end);
  // The range test is written as a negation so that NaN, which strtof reads from "nan", fails it
  // too; `value < 0 || value > 100` would let it through.
  if (end == text || *end != '\0' || !(value >= 0 && value <= 100)) return false;
  out = value;
  return true;
}

// "WxH", each side a whole number of pixels from 1 to 8192 (a number past the integer range
// too is refused, not wrapped round into that range).
bool ReadSize(const char* text, int& w, int& h) {
  char* end = nullptr;
  const long width = std::strtol(text, &end, 10);
  // The first number must stop right at the 'x': for "640x1136" `end` points at it and `rest` at
  // "1136". Both sides are checked before either output is written, so a refusal leaves the old
  // size whole.
  if (end == text || *end != 'x') return false;
  const char* rest = end + 1;
  const long height = std::strtol(rest, &end, 10);
  if (end == rest || *end != '\0' || width < 1 || width > 8192 || height < 1 || height > 8192) return false;
  w = static_cast<int>(width);
  h = static_cast<int>(height);
  return true;
}
}  // namespace

// Walks the arguments once and stops at the first bad one, with `error` set; fields filled by
// earlier flags stay changed. A repeated flag overrides the earlier one. Rules that join several
// flags are checked after the loop, so the order of flags does not matter.
bool ParseOptions(int argc, char** argv, Options& o, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // Consumes the argument after the flag, whatever it looks like. Advancing the captured `i`
    // keeps the loop from reading that value as a flag of its own.
    auto value = [&](const char*& out) {
      if (i + 1 >= argc) {
        error = std::string(arg) + " needs a value";
        return false;
      }
      out = argv[++i];
      return true;
    };
    auto text = [&](std::string& out) {
      const char* v = nullptr;
      if (!value(v)) return false;
      out = v;
      return true;
    };
    auto count = [&](int& out) {
      const char* v = nullptr;
      if (!value(v)) return false;
      if (!ReadInt(v, out)) {
        error = std::string(arg) + " takes a count";
        return false;
      }
      return true;
    };
    bool ok = true;
    // Parsing goes on after this flag, so "--help --bogus" still fails and the caller reports the
    // error instead of the usage.
    if (arg == "--help" || arg == "-h") {
      o.help = true;
    } else if (arg == "--headless") {
      o.headless = true;
    } else if (arg == "--frames") {
      ok = count(o.frames);
    } else if (arg == "--screenshot-at") {
      ok = count(o.screenshotAt);
    } else if (arg == "--screenshot") {
      ok = text(o.screenshot);
    } else if (arg == "--content") {
      ok = text(o.contentDir);
    } else if (arg == "--data-dir") {
      ok = text(o.dataDir);
    } else if (arg == "--settings") {
      ok = text(o.settingsFile);
    } else if (arg == "--server") {
      ok = text(o.server);
    } else if (arg == "--offline") {
      o.offline = true;
    } else if (arg == "--log-file") {
      ok = text(o.logFile);
    } else if (arg == "--start") {
      const char* v = nullptr;
      ok = value(v);
      if (ok && std::string_view(v) != "stages") {
        error = "--start takes stages";
        ok = false;
      }
      o.startStages = ok;
    } else if (arg == "--bot" || arg == "--bot-delay") {
      const char* v = nullptr;
      // `out` refers to the option itself, so the value is stored before the tighter limit for
      // accuracy is tested: 1.5 passes ReadFraction, then is refused for --bot but accepted for
      // --bot-delay, which may go up to 100.
      float& out = arg == "--bot" ? o.botAccuracy : o.botDelay;
      ok = value(v);
      if (ok && (!ReadFraction(v, out) || (arg == "--bot" && out > 1))) {
        error = std::string(arg) + (arg == "--bot" ? " takes an accuracy from 0 to 1" : " takes seconds");
        ok = false;
      }
    } else if (arg == "--bot-stage") {
      ok = count(o.botStage);
    } else if (arg == "--matches") {
      ok = count(o.matches);
    } else if (arg == "--sign-in") {
      ok = text(o.signIn);
      if (ok && o.signIn != "guest" && o.signIn != "social") {
        error = "--sign-in takes guest or social";
        ok = false;
      }
    } else if (arg == "--size") {
      const char* v = nullptr;
      ok = value(v);
      if (ok && !ReadSize(v, o.width, o.height)) {
        error = "--size takes WIDTHxHEIGHT";
        ok = false;
      }
    } else {
      error = "unknown flag " + std::string(arg);
      ok = false;
    }
    if (!ok) return false;
  }
  // A negative accuracy means --bot was not given, as ReadFraction refuses values below 0; an
  // accuracy of 0 is still a bot. The other flags are noticed by differing from their defaults, so
  // "--matches 1" alone passes.
  if ((o.botStage > 0 || o.matches != 1 || !o.signIn.empty()) && o.botAccuracy < 0) {
    error = "--bot-stage, --matches and --sign-in need --bot ACCURACY";
    return false;
  }
  if (o.offline && !o.server.empty()) {
    error = "--server and --offline exclude each other";
    return false;
  }
  if (o.screenshotAt >= 0 && o.screenshot.empty()) {
    error = "--screenshot-at needs --screenshot FILE.png";
    return false;
  }
  return true;
}

void PrintUsage(const char* program) {
  // The whole text is one format string whose only argument is `program`, so a literal percent
  // sign added here must be doubled. The defaults it quotes are typed by hand and must follow
  // those in Options.h and main.cpp.
  std::printf(
      "usage: %s [flags]\n"
      "\n"
      "Vantorix, the true-or-false quiz game. Opens a window unless --headless is given.\n"
      "\n"
      "flags:\n"
      "  --help              print this text and exit\n"
      "  --headless          no window or sound, frames as fast as they go; only a screenshot\n"
      "                      is drawn (offscreen)\n"
      "  --frames N          run N frames of 1/60 s, then shut down normally\n"
      "                      (headless default: 300 frames, five seconds of game time)\n"
      "  --screenshot FILE   write a frame as a PNG picture (the last one unless --screenshot-at)\n"
      "  --screenshot-at N   the frame to write (1 is the first)\n"
      "  --size WxH          window or headless frame size in pixels\n"
      "                      (default: about 450x800 fitted to the screen; headless 640x1136)\n"
      "  --content DIR       the packaged content (default: the source tree's content/)\n"
      "  --data-dir DIR      where the save files live (default: $XDG_DATA_HOME/vantorix)\n"
      "  --settings FILE     a settings file read after the player's own (JSON object)\n"
      "  --log-file FILE     also append every log line to FILE\n"
      "  --server URL        the game server to talk to (turns the network on)\n"
      "  --offline           no network: the game keeps to the local profile\n"
      "  --start stages      open the home scene with the stage list shown\n"
      "  --bot ACCURACY      a bot plays: it picks a stage and answers right with this chance (0-1)\n"
      "  --bot-delay SECONDS how long the bot takes to answer each statement (default 1)\n"
      "  --bot-stage N       the stage the bot picks (default: the highest unlocked)\n"
      "  --matches K         the bot plays K matches, then the game shuts down (default 1)\n"
      "  --sign-in HOW       first the bot signs in from the top bar: guest, or social (as the\n"
      "                      settings' socialTestUser when headless)\n"
      "\n"
      "keys: left and right arrows touch the left or right half of the screen.\n",
      program);
}
