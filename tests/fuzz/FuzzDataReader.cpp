// Fuzz target of the table reader: any bytes go through the one parsing entry point once for
// every row type, as the table managers and the question bank read them.
#include <cstddef>
#include <cstdint>

#include "Data/AchieveData.h"
#include "Data/AudioData.h"
#include "Data/DataReader.h"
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

namespace {

template <typename Row>
void ReadAs(const char* bytes, size_t size) {
  [[maybe_unused]] const DataReader<Row> reader("Data/Fuzz.json", bytes, size);
}

template <typename... Rows>
void ReadAsEach(const char* bytes, size_t size) {
  (ReadAs<Rows>(bytes, size), ...);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  vx::LogSink::Get().SetConsole(false);
  ReadAsEach<StageData, RoleData, SkillData, LevelData, AchieveData, MissionData, MaintainData, MsgData,
             NotifyData, AudioData, SubjectData, QuestionData>(reinterpret_cast<const char*>(data), size);
  return 0;
}
