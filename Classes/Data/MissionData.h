// MissionData: one mission of "Data/Event.json" (the file calls missions events) with its
// award steps in file order.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

template <typename Row>
class JsonRow;

struct MissionData {
  // One award step, read from [target, reward kind, amount].
  struct Award {
    int32_t Kind = 0;    // what is paid: coins, diamonds or a role
    int64_t Target = 0;  // progress that earns the step
    int64_t Amount = 0;  // coins, diamonds or the role number
  };

  MissionData() = default;
  explicit MissionData(const JsonRow<MissionData>& row);
  // The members a row reads.
  static constexpr std::array<std::string_view, 7> kColumns = {
      "EventType", "EventStart", "EventEnd", "EventID", "EventExp", "EventName", "EventAwards"};
  const std::string& Key() const { return EventID; }

  int32_t EventType = 0;   // the counter the mission watches; 0 only in the default row
  int32_t EventStart = 0;  // local time as YYYYMMDDHH
  int32_t EventEnd = 0;    // same form, inclusive
  std::string EventID;
  std::string EventExp;
  std::string EventName;
  std::vector<Award> EventAwards;  // must ascend by target
};
