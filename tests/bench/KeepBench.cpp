// Profile save and read costs: one save of a played profile to a real file, with and without
// waiting for the disk, one read of that file, and decoding the same bytes without the file.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "Base/MySingleton.h"
#include "Engine/assets/FileUtils.h"
#include "Engine/base/Log.h"
#include "Keep/ExtraKeep.h"
#include "Keep/KeepDataHandle.h"
#include "Keep/MyRoleKeep.h"
#include "support/TempDir.h"

namespace {

// A profile in a temporary writable folder, with a name, ten owned roles and a few missions.
class PlayedProfile {
 public:
  PlayedProfile() : dir_(true) {
    vx::LogSink::Get().SetConsole(false);
    role_ = MySingleton<MyRoleKeep>::GetInstance();
    role_->InitData();
    role_->SetName("A player with a longer name");
    role_->SetAccountID("65f1c0de9a3b4c2d8e7f6a5b");
    for (uint16_t id = 2; id <= 10; ++id) role_->_SetOwnRole(id);
    role_->_AddMoney(123456);
    for (const char* mission : {"WELCOME", "WINTER2026", "SUMMER2026", "SPRING2027"})
      role_->GetExtraKeep()._SetMissionProgress(mission, 7);
    role_->Refresh();
  }
  MyRoleKeep* Role() { return role_; }

 private:
  TempDir dir_;
  MyRoleKeep* role_;
};

void Save(benchmark::State& state, bool sync) {
  PlayedProfile profile;
  KeepDataHandle* handle = profile.Role()->GetHandle();
  handle->SetSyncToDisk(sync);
  for (auto _ : state) {
    profile.Role()->_AddMoney(1);
    benchmark::DoNotOptimize(handle->Save());
  }
  handle->SetSyncToDisk(true);
}

void BM_KeepSaveSynced(benchmark::State& state) {
  Save(state, true);
}
void BM_KeepSaveUnsynced(benchmark::State& state) {
  Save(state, false);
}

void BM_KeepReadFile(benchmark::State& state) {
  PlayedProfile profile;
  KeepDataHandle* handle = profile.Role()->GetHandle();
  for (auto _ : state) benchmark::DoNotOptimize(handle->Read());
}

void BM_KeepDecodeBytes(benchmark::State& state) {
  PlayedProfile profile;
  const std::vector<uint8_t> bytes = KeepDataHandle::Encode(*profile.Role());
  state.counters["bytes"] = static_cast<double>(bytes.size());
  for (auto _ : state) {
    MyRoleKeep record(false);
    benchmark::DoNotOptimize(KeepDataHandle::Load(bytes.data(), bytes.size(), record, "bench"));
  }
}

}  // namespace

BENCHMARK(BM_KeepSaveSynced)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_KeepSaveUnsynced)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_KeepReadFile)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_KeepDecodeBytes)->Unit(benchmark::kMicrosecond);
