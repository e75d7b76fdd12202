// KeepClock: the wall clock the records use (farm times, mission hours). Tests put a fixed
// time in its place.
#pragma once

#include <cstdint>
#include <functional>

class KeepClock {
 public:
  // Seconds since the epoch.
  static int64_t Now();
  // The local time of Now() written as YYYYMMDDHH.
  static int64_t LocalHourStamp();
  // Null goes back to the system clock.
  static void SetSource(std::function<int64_t()> source);

 private:
  static std::function<int64_t()>& Source();
};
