// KeepClock: system time, or the tests' time.
#include "Keep/KeepClock.h"

#include <ctime>

// Gives the time in seconds from a replaceable source, or from the system clock when none is set.
// The function-local static is built on first use, so SetSource works at any point of start-up.
std::function<int64_t()>& KeepClock::Source() {
  static std::function<int64_t()> source;
  return source;
}

int64_t KeepClock::Now() {
  if (Source()) return Source()();
  return static_cast<int64_t>(std::time(nullptr));
}

int64_t KeepClock::LocalHourStamp() {
  const std::time_t now = static_cast<std::time_t>(Now());
  std::tm local{};
  localtime_r(&now, &local);
  // Month, day and hour take two decimal digits each below the year, so 4 March, 7 o'clock ends in
  // 030407 and stamps compare in calendar order.
  return (local.tm_year + 1900LL) * 1000000 + (local.tm_mon + 1) * 10000LL + local.tm_mday * 100LL +
         local.tm_hour;
}

void KeepClock::SetSource(std::function<int64_t()> source) {
  Source() = std::move(source);
}
