// Profile save and read costs: one save of a played profile to a real file, with and without
// waiting for the disk, a synced save beside its floor (its bytes written and synced, nothing
// more), one read of that file, and decoding the same bytes without the file.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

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

// A synced save beside its floor: the same bytes written into a file of the same folder and
// synced, with no temporary name, no rename and no sync of the folder. The two alternate in
// every iteration, so a disk that other work slows down slows both; the iteration time is the
// save's, and "ratio" is the save's total time over the bare writes'.
bool BareWrite(const std::string& path, const std::vector<uint8_t>& bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  const bool written =
      ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()) && ::fsync(fd) == 0;
  return ::close(fd) == 0 && written;
}

void BM_KeepSaveBesideBareWrite(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  PlayedProfile profile;
  KeepDataHandle* handle = profile.Role()->GetHandle();
  const std::vector<uint8_t> bytes = KeepDataHandle::Encode(*profile.Role());
  const std::string path = vx::FileUtils::Get().GetWritablePath() + "bare.bin";
  Clock::duration saving{};
  Clock::duration writing{};
  for (auto _ : state) {
    profile.Role()->_AddMoney(1);
    const Clock::time_point start = Clock::now();
    const bool saved = handle->Save();
    const Clock::time_point between = Clock::now();
    const bool written = BareWrite(path, bytes);
    const Clock::time_point end = Clock::now();
    if (!saved || !written) {
      state.SkipWithError("a write failed");
      break;
    }
    saving += between - start;
    writing += end - between;
    state.SetIterationTime(std::chrono::duration<double>(between - start).count());
  }
  if (writing.count() > 0) {
    state.counters["bare_us"] =
        std::chrono::duration<double, std::micro>(writing).count() / static_cast<double>(state.iterations());
    state.counters["ratio"] = std::chrono::duration<double>(saving) / std::chrono::duration<double>(writing);
  }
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
BENCHMARK(BM_KeepSaveBesideBareWrite)->Unit(benchmark::kMicrosecond)->UseManualTime();
BENCHMARK(BM_KeepReadFile)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_KeepDecodeBytes)->Unit(benchmark::kMicrosecond);
