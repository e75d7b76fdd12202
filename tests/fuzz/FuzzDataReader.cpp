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
    const StageData stage(row);
    const RoleData role(row);
    const SkillData skill(row);
    const LevelData level(row);
    const AchieveData achievement(row);
    const MissionData mission(row);
    const MaintainData window(row);
    const MsgData text(row);
    const NotifyData notice(row);
    const AudioData sound(row);
    const SubjectData subject(row);
    const QuestionData question(row);
    (void)stage, (void)role, (void)skill, (void)level, (void)achievement, (void)mission, (void)window, (void)text,
        (void)notice, (void)sound, (void)subject, (void)question;
  }
  return 0;
}
