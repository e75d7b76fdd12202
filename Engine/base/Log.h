// The platform log: one entry with a priority and a tag per line, to the console (standard
// error, or on the phone the system log) and, when a file is set, to that file too.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace vx {

enum class LogPriority { kVerbose = 2, kDebug = 3, kInfo = 4, kWarn = 5, kError = 6 };

class LogSink {
 public:
  using Observer = std::function<void(LogPriority, std::string_view tag, std::string_view text)>;

  static LogSink& Get();

  // Writes one entry. The text is written as given (a trailing newline is kept, one is added
  // when missing) so that what the game formatted is exactly what the log holds.
  void Write(LogPriority priority, std::string_view tag, std::string_view text);

  // Also append every entry to this file (empty path: stop).
  void SetFile(const std::string& path);
  // Whether entries reach standard error (tests switch it off to keep their output short).
  void SetConsole(bool on) { console_ = on; }
  // Tests watch what was logged; one observer at a time, null to stop.
  void SetObserver(Observer observer) { observer_ = std::move(observer); }

 private:
  LogSink() = default;
  bool console_ = true;
  std::string filePath_;
  Observer observer_;
};

// Engine diagnostics: a printf-style line with the engine tag.
void EngineLog(LogPriority priority, const char* format, ...) __attribute__((format(printf, 2, 3)));

}  // namespace vx
