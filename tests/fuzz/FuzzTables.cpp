// Fuzz target of the game's tables and question bank through the managers that load them at
// start-up: the first byte picks the table, the rest becomes its file in a scratch content
// folder, and the manager reads it as the game does. The bank then draws subjects at the lowest,
// middle and top levels and past the top, as stages do.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iterator>

#include "Base/MySingleton.h"
#include "Data/MyAchieveDataMgr.h"
#include "Data/MyAudioDataMgr.h"
#include "Data/MyLevelDataMgr.h"
#include "Data/MyMaintainDataMgr.h"
#include "Data/MyMissionDataMgr.h"
#include "Data/MyMsgDataMgr.h"
#include "Data/MyNotifyDataMgr.h"
#include "Data/MyRoleDataMgr.h"
#include "Data/MySkillDataMgr.h"
#include "Data/MyStageDataMgr.h"
#include "Data/MySubjectDataMgr.h"
#include "Engine/assets/FileUtils.h"
#include "Engine/base/Log.h"
#include "FuzzScratch.h"
#include "PreMgr/MyResourceMgr.h"

namespace {

template <typename Mgr>
void Load() {
  MySingleton<Mgr>::GetInstance()->InitData();
}

void DrawEverySubject() {
  MySubjectDataMgr* bank = MySingleton<MySubjectDataMgr>::GetInstance();
  bank->InitData();
  const int top = bank->GetTopLevel();
  for (const int level : {0, 1, top / 2, top, top + 1})
    bank->GetRandomSubject(static_cast<uint16_t>(std::min(level, 65535)), 10);
}

struct Table {
  const char* path;
  void (*load)();
};

const Table kTables[] = {
    {MyAchieveDataMgr::kPath, Load<MyAchieveDataMgr>},
    {MyAudioDataMgr::kPath, Load<MyAudioDataMgr>},
    {MyLevelDataMgr::kPath,
     [] {
       Load<MyLevelDataMgr>();
       for (int32_t exp : {INT32_MIN, -1, 0, 1, 1000, INT32_MAX})
         MySingleton<MyLevelDataMgr>::GetInstance()->GetDataByExp(exp);
     }},
    {MyMaintainDataMgr::kPath, Load<MyMaintainDataMgr>},
    {MyMissionDataMgr::kPath, Load<MyMissionDataMgr>},
    {MyMsgDataMgr::kPath, Load<MyMsgDataMgr>},
    {MyNotifyDataMgr::kPath, Load<MyNotifyDataMgr>},
    {MyRoleDataMgr::kPath, Load<MyRoleDataMgr>},
    {MySkillDataMgr::kPath, Load<MySkillDataMgr>},
    {MyStageDataMgr::kPath, Load<MyStageDataMgr>},
    {MySubjectDataMgr::kSubjectPath, DrawEverySubject},
    {MySubjectDataMgr::kQuestionPath, DrawEverySubject},
    {MyResourceMgr::kPath, Load<MyResourceMgr>},
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = [] {
    vx::LogSink::Get().SetConsole(false);
    vx::FileUtils::Get().SetSearchPaths({fuzz::ScratchDir() + "/"});
    return true;
  }();
  (void)ready;
  if (size == 0) return 0;
  const Table& table = kTables[data[0] % std::size(kTables)];
  const std::string file = fuzz::WriteScratch(table.path, data + 1, size - 1);
  table.load();
  std::filesystem::remove(file);
  return 0;
}
