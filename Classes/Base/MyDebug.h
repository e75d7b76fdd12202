// MyDebug: the one place the game reports problems. Every report is formatted into one
// 1024-byte buffer (cut at 1021 characters plus a newline) and written to the platform log;
// Error also queues the error notice (notice row 16) that shows the code to the player.
#pragma once

#include <cstdint>

#include "Base/ResultType.h"
#include "Base/Singletonable.h"

// Category bits for Log and Info; a line passes when it shares a bit with the mask.
enum LogType : int32_t {
  eLogNormal = 1,
  eLogService = 2,
  eLogBattle = 4,
  eLogUI = 8,
  eLogData = 16,
};

class MyDebug : public Singletonable {
 public:
  static constexpr int kBufferSize = 1024;
  static constexpr int kMaxLineLength = 1021;

  MyDebug();

  void Log(LogType type, const char* format, ...) __attribute__((format(printf, 3, 4)));
  void Info(LogType type, const char* format, ...) __attribute__((format(printf, 3, 4)));
  void Warn(ResultType code, const char* format, ...) __attribute__((format(printf, 3, 4)));
  void Error(ResultType code, const char* format, ...) __attribute__((format(printf, 3, 4)));
  // Formats into the shared buffer and returns it; the next report overwrites it.
  const char* GetWord(const char* format, ...) __attribute__((format(printf, 2, 3)));

  void ToConsole();
  void ToServer(int code);
  void ToNotify(int code);
  // Shows the buffer in a system message box titled "Error" and ends the application.
  void ToAlert();

  int32_t GetLogMask() const { return logMask_; }

 private:
  void Format(const char* format, __builtin_va_list args) __attribute__((format(printf, 2, 0)));
  bool Passes(LogType type) const { return (logMask_ & type) != 0; }

  char buffer_[kBufferSize] = {};
  int32_t logMask_ = -1;
};

// Kept for a desktop debug window; the game has none, so it does nothing.
void SendLogToWindow(const char* text);
