// Fuzz target of the profile's extra record: any bytes as the record's text, then the reads and
// changes the game makes of it (rating, mission progress). The text it writes back must read
// again to the same text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Base/MySingleton.h"
#include "Engine/base/Log.h"
#include "Keep/ExtraKeep.h"
#include "PreMgr/MyNoticeMgr.h"

namespace {
constexpr const char* kMissions[] = {"1", "2", "17", "a", ""};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  vx::LogSink::Get().SetConsole(false);
  ExtraKeep record;
  record.New();
  record.ReadFinish(reinterpret_cast<const char*>(data), static_cast<int>(size));
  record.IsRanked();
  for (const char* mission : kMissions) {
    record.GetMissionProgress(mission);
    record._SetMissionProgress(mission, INT64_MAX);
    record._SetMissionProgress(mission, 1);
  }
  record._SetRanked();
  record.UpdateJson();
  const std::string written = record.GetText();
  ExtraKeep again;
  again.ReadFinish(written.data(), static_cast<int>(written.size()));
  again.UpdateJson();
  if (again.GetText() != written) __builtin_trap();
  MySingleton<MyNoticeMgr>::GetInstance()->ClearAllCommonNotice();
  return 0;
}
