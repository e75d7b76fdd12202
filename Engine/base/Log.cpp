// The platform log sink. Its console is standard error, or on the phone the system log.
#include "Engine/base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <string>

#if defined(__ANDROID__) && !defined(VX_LOG_ANDROID)
// A build that defines VX_LOG_ANDROID itself, even as 0, keeps its own choice of console.
#define VX_LOG_ANDROID 1
#endif
#if VX_LOG_ANDROID
#include <android/log.h>
#endif

namespace vx {

namespace {
char PriorityLetter(LogPriority p) {
  switch (p) {
    case LogPriority::kVerbose:
      return 'V';
    case LogPriority::kDebug:
      return 'D';
    case LogPriority::kInfo:
      return 'I';
    case LogPriority::kWarn:
      return 'W';
    case LogPriority::kError:
      return 'E';
  }
  return '?';
}

#if VX_LOG_ANDROID
int AndroidPriority(LogPriority p) {
  switch (p) {
    case LogPriority::kVerbose:
      return ANDROID_LOG_VERBOSE;
    case LogPriority::kDebug:
      return ANDROID_LOG_DEBUG;
    case LogPriority::kInfo:
      return ANDROID_LOG_INFO;
    case LogPriority::kWarn:
      return ANDROID_LOG_WARN;
    case LogPriority::kError:
      return ANDROID_LOG_ERROR;
  }
  return ANDROID_LOG_DEFAULT;
}
#endif

// The views need not end in a NUL, so both are printed by explicit length. Tag "vx" with text "hi"
// at kInfo gives "I/vx: hi" and a newline.
void WriteLine(FILE* out, LogPriority priority, std::string_view tag, std::string_view text) {
  // The empty check must come first, since back() on an empty view is undefined; empty text still
  // gets its newline.
  const char* end = !text.empty() && text.back() == '\n' ? "" : "\n";
  std::fprintf(out, "%c/%.*s: %.*s%s", PriorityLetter(priority), static_cast<int>(tag.size()), tag.data(),
               static_cast<int>(text.size()), text.data(), end);
}

// The console: an entry of the system log on the phone (which keeps priority and tag itself),
// elsewhere a line on standard error.
void WriteConsole(LogPriority priority, std::string_view tag, std::string_view text) {
#if VX_LOG_ANDROID
  // The system call takes NUL-terminated strings, hence the temporary copies.
  __android_log_write(AndroidPriority(priority), std::string(tag).c_str(), std::string(text).c_str());
#else
  WriteLine(stderr, priority, tag, text);
#endif
}
}  // namespace

LogSink& LogSink::Get() {
  static LogSink sink;
  return sink;
}

void LogSink::Write(LogPriority priority, std::string_view tag, std::string_view text) {
  // The three outputs are independent: switching the console off silences neither the observer nor
  // the file.
  if (observer_) observer_(priority, tag, text);
  if (console_) WriteConsole(priority, tag, text);
  if (!filePath_.empty()) {
    // Opening and closing for each entry hands it to the system before Write returns. If the open
    // fails, only the file misses the entry.
    if (FILE* f = std::fopen(filePath_.c_str(), "a")) {
      WriteLine(f, priority, tag, text);
      std::fclose(f);
    }
  }
}

void LogSink::SetFile(const std::string& path) {
  filePath_ = path;
}

void EngineLog(LogPriority priority, const char* format, ...) {
  // Longer messages are cut to 1023 characters plus the NUL; WriteLine still ends the cut line.
  char buffer[1024];
  va_list args;
  va_start(args, format);
  std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  LogSink::Get().Write(priority, "vx", buffer);
}

}  // namespace vx
