// Fuzz target of the save-file reader: any bytes go through the one entry point, read as a
// profile and as settings. A file that loads must also save and load again to the same bytes,
// and the values derived from it (bonuses, farm figures, achievement states) must be safe to
// compute.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "Base/MySingleton.h"
#include "Engine/base/Log.h"
#include "Keep/KeepDataHandle.h"
#include "Keep/MyRoleKeep.h"
#include "Keep/MySetKeep.h"
#include "PreMgr/MyNoticeMgr.h"

namespace {

void RoundTrip(KeepData& record, KeepData& again) {
  const std::vector<uint8_t> saved = KeepDataHandle::Encode(record);
  if (saved.empty() || !KeepDataHandle::Load(saved.data(), saved.size(), again, "round trip"))
    __builtin_trap();
  if (KeepDataHandle::Encode(again) != saved) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  vx::LogSink::Get().SetConsole(false);
  MyRoleKeep profile(false);
  if (KeepDataHandle::Load(data, size, profile, "fuzz")) {
    if (!profile.Check()) __builtin_trap();
    profile.UpdateLV();
    profile.UpdateOwnsBuff();
    profile.UpdateSkillBuff();
    profile.GetAllowFarmMoney();
    profile.GetFullStorageLeftTime();
    for (int kind = 1; kind <= 7; ++kind) profile.GetAchieveState(static_cast<AcheiveType>(kind));
    for (int kind = 0; kind < 8; ++kind) profile.GetNextSkillData(static_cast<SkillType>(kind));
    MyRoleKeep again(false);
    RoundTrip(profile, again);
  }
  MySetKeep settings(false);
  if (KeepDataHandle::Load(data, size, settings, "fuzz")) {
    MySetKeep again(false);
    RoundTrip(settings, again);
  }
  // Failed reads queue the error notice; nobody shows them here.
  MySingleton<MyNoticeMgr>::GetInstance()->ClearAllCommonNotice();
  return 0;
}
