// UrlOpener. The link goes to the desktop's opener as one argument of a started program (no
// shell), so nothing in it is ever read as a command.
#include "Engine/platform/UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <thread>

#include "Engine/base/Log.h"

extern char** environ;

namespace vx {
namespace {

UrlOpener::Handler& Slot() {
  static UrlOpener::Handler handler;
  return handler;
}

bool HasDisplay() {
  const char* x = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x != nullptr && x[0] != '\0') || (wayland != nullptr && wayland[0] != '\0');
}

}  // namespace

bool UrlOpener::IsWebLink(const std::string& url) {
  const bool scheme = url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0;
  if (!scheme) return false;
  for (unsigned char c : url) {
    if (c <= ' ' || c == 0x7f) return false;  // no spaces or control characters
  }
  return true;
}

bool UrlOpener::Open(const std::string& url) {
  if (!IsWebLink(url)) {
    EngineLog(LogPriority::kWarn, "UrlOpener: not a web link, not opened: \"%s\"", url.c_str());
    return false;
  }
  if (Slot()) return Slot()(url);
  return OpenWithSystem(url);
}

UrlOpener::Handler UrlOpener::SetHandler(Handler handler) {
  Handler previous = std::move(Slot());
  Slot() = std::move(handler);
  return previous;
}

bool UrlOpener::OpenWithSystem(const std::string& url) {
  if (!HasDisplay()) {
    EngineLog(LogPriority::kInfo, "UrlOpener: no browser here; link %s", url.c_str());
    return false;
  }
  std::string copy = url;
  char program[] = "xdg-open";
  char* argv[] = {program, copy.data(), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, program, nullptr, nullptr, argv, environ) != 0) {
    EngineLog(LogPriority::kInfo, "UrlOpener: no link opener; link %s", url.c_str());
    return false;
  }
  // Reap the opener when it ends so that no finished child lingers.
  std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
  EngineLog(LogPriority::kInfo, "UrlOpener: opened %s", url.c_str());
  return true;
}

}  // namespace vx
