// Fuzz target of the table reader: any bytes go through the one parsing entry point, and
// every row type is built from every row, as the table managers and the question bank do.
#include <cstddef>
#include <cstdint>

#include "Data/AchieveData.h"
#include "Data/AudioData.h"
#include "Data/DataReaderCore.h"
#include "Data/JsonRow.h"
#include "Data/LevelData.h"
#include "Data/MaintainData.h"
#include "Data/MissionData.h"
#include "Data/MsgData.h"
#include "Data/NotifyData.h"
#include "Data/QuestionData.h"
#include "Data/RoleData.h"
#include "Data/SkillData.h"
#include "Data/StageData.h"
#include "Data/SubjectData.h"
#include "Engine/base/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  vx::LogSink::Get().SetConsole(false);
  const DataReaderCore reader("Data/Fuzz.json", reinterpret_cast<const char*>(data), size);
  for (uint32_t i = 0; i < reader.GetCount(); ++i) {
    const JsonRow row(reader.GetRow(i));
    [[maybe_unused]] const StageData stage(row);
    [[maybe_unused]] const RoleData role(row);
    [[maybe_unused]] const SkillData skill(row);
    [[maybe_unused]] const LevelData level(row);
    [[maybe_unused]] const AchieveData achievement(row);
    [[maybe_unused]] const MissionData mission(row);
    [[maybe_unused]] const MaintainData window(row);
    [[maybe_unused]] const MsgData text(row);
    [[maybe_unused]] const NotifyData notice(row);
    [[maybe_unused]] const AudioData sound(row);
    [[maybe_unused]] const SubjectData subject(row);
    [[maybe_unused]] const QuestionData question(row);
  }
  return 0;
}
