// The platform log sink.
#include "Engine/base/Log.h"

#include <cstdarg>
#include <cstdio>

namespace vx {

namespace {
// Maps a priority to the one-character prefix of a log line, so kWarn with tag "vx" starts as
// "W/vx: ".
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
  // Reached only by a value outside the enumerators, such as one cast from an int.
  return '?';
}
}  // namespace

LogSink& LogSink::Get() {
  static LogSink sink;
  return sink;
}

void LogSink::Write(LogPriority priority, std::string_view tag, std::string_view text) {
  // The observer runs first and gets the text as passed, before any newline is added, even when
  // console and file are both off.
  if (observer_) observer_(priority, tag, text);
  const bool hasNewline = !text.empty() && text.back() == '\n';
  const char* end = hasNewline ? "" : "\n";
  // The %.*s precision must be an int, and it bounds the read because a string_view need not end
  // in a NUL.
  const int len = static_cast<int>(text.size());
  const int tagLen = static_cast<int>(tag.size());
  if (console_) {
    std::fprintf(stderr, "%c/%.*s: %.*s%s", PriorityLetter(priority), tagLen, tag.data(), len, text.data(),
                 end);
  }
  if (!filePath_.empty()) {
    // Opening and closing for each entry puts it in the file before Write returns; if opening
    // fails, the entry is skipped there.
    if (FILE* f = std::fopen(filePath_.c_str(), "a")) {
      std::fprintf(f, "%c/%.*s: %.*s%s", PriorityLetter(priority), tagLen, tag.data(), len, text.data(), end);
      std::fclose(f);
    }
  }
}

void LogSink::SetFile(const std::string& path) {
  filePath_ = path;
}

void EngineLog(LogPriority priority, const char* format, ...) {
  char buffer[1024];
  va_list args;
  va_start(args, format);
  // Longer messages are cut to 1023 characters plus the terminating NUL.
  std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  LogSink::Get().Write(priority, "vx", buffer);
}

}  // namespace vx
