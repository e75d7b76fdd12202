// A full disk, a failing disk and a read-only data folder, at every step of a write: the profile,
// the settings and the outbox keep their last good file, the player is told, the game goes on, and
// the next write after the fault is gone saves everything.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "Engine/base/FileWrite.h"
#include "Keep/MyRoleKeep.h"
#include "Keep/MySetKeep.h"
#include "Service/ServiceOutbox.h"
#include "support/LogCapture.h"
#include "support/game/KeepTestSupport.h"

namespace {

using WriteStep = vx::FileWrite::Step;

struct Fault {
  WriteStep step;
  int error;
};

// Every step of a write with each way a disk refuses it.
std::vector<Fault> EveryFault() {
  std::vector<Fault> faults;
  for (WriteStep step :
       {WriteStep::kOpen, WriteStep::kWrite, WriteStep::kSync, WriteStep::kClose, WriteStep::kRename}) {
    for (int error : {ENOSPC, EIO, EACCES}) faults.push_back({step, error});
  }
  return faults;
}

std::string Describe(const Fault& fault) {
  return std::string(vx::FileWrite::StepName(fault.step)) + " fails with " + std::strerror(fault.error);
}

// Makes one step of every write fail while it lives.
class DiskFault {
 public:
  explicit DiskFault(Fault fault) {
    vx::FileWrite::InjectFaults(
        [fault](WriteStep step, const std::string&) { return step == fault.step ? fault.error : 0; });
  }
  ~DiskFault() { vx::FileWrite::InjectFaults(nullptr); }
  DiskFault(const DiskFault&) = delete;
  DiskFault& operator=(const DiskFault&) = delete;
};

struct FullDisk : keeptest::KeepFixture {
  // No temporary file is left behind and the file holds exactly `bytes`.
  void ExpectUntouched(const std::string& path, const std::vector<uint8_t>& bytes) {
    EXPECT_EQ(keeptest::ReadFile(path), bytes);
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
  }
};

TEST_F(FullDisk, TheProfileKeepsItsLastGoodFileAndTheNextSaveWritesTheChange) {
  MyRoleKeep* role = MySingleton<MyRoleKeep>::GetInstance();
  role->InitData();
  const std::string path = Path(MyRoleKeep::kFileName);
  for (const Fault& fault : EveryFault()) {
    SCOPED_TRACE(Describe(fault));
    const std::vector<uint8_t> before = keeptest::ReadFile(path);
    const int64_t coins = role->GetMoney();
    {
      DiskFault disk(fault);
      LogCapture log;
      role->_AddMoney(5);
      EXPECT_FALSE(role->Refresh());
      EXPECT_TRUE(log.Contains(" MyRoleKeep::save fail"));
      EXPECT_TRUE(log.Contains(std::string("(") + vx::FileWrite::StepName(fault.step) + ": " +
                               std::strerror(fault.error) + ")"));
      // The player is told, and the coins stay in play.
      EXPECT_FALSE(TakeNotices().empty());
      EXPECT_EQ(role->GetMoney(), coins + 5);
    }
    ExpectUntouched(path, before);
    // What the last good file holds is still a profile the game loads.
    MyRoleKeep reread;
    reread.InitData();
    EXPECT_EQ(reread.GetMoney(), coins);

    EXPECT_TRUE(role->Refresh());
    MyRoleKeep after;
    after.InitData();
    EXPECT_EQ(after.GetMoney(), coins + 5);
  }
}

TEST_F(FullDisk, TheSettingsKeepTheirValuesInMemoryUntilTheyCanBeSaved) {
  MySetKeep settings;
  settings.SetMusicVolume(0.25F);
  ASSERT_TRUE(settings.Refresh());
  const std::string path = Path(MySetKeep::kFileName);
  const std::vector<uint8_t> before = keeptest::ReadFile(path);
  {
    DiskFault disk({WriteStep::kWrite, ENOSPC});
    LogCapture log;
    settings.SetMusicVolume(0.75F);
    EXPECT_FALSE(settings.Refresh());
    EXPECT_TRUE(log.Contains(" MySetKeep::save fail"));
    TakeNotices();
  }
  ExpectUntouched(path, before);
  ASSERT_TRUE(settings.Refresh());
  MySetKeep reread;
  EXPECT_FLOAT_EQ(reread.GetMusicVolume(), 0.75F);
}

TEST_F(FullDisk, TheOutboxKeepsEveryReportAndWritesThemAllOnceTheDiskTakesThem) {
  const std::string path = Path("outbox.bin");
  for (const Fault& fault : EveryFault()) {
    SCOPED_TRACE(Describe(fault));
    std::filesystem::remove(path);
    ServiceOutbox outbox(path);
    outbox.Load();
    ASSERT_TRUE(outbox.Add(10255, 1, {1, 2, 3}).has_value());
    const std::vector<uint8_t> before = keeptest::ReadFile(path);
    {
      DiskFault disk(fault);
      LogCapture log;
      EXPECT_TRUE(outbox.Add(10257, 2, {4, 5}).has_value());
      EXPECT_TRUE(log.Contains("ServiceOutbox::Save"));
    }
    ExpectUntouched(path, before);
    EXPECT_EQ(outbox.Entries().size(), 2U);

    // The next change is saved with the one the disk refused.
    ASSERT_TRUE(outbox.Add(10258, 3, {6}).has_value());
    ServiceOutbox reread(path);
    reread.Load();
    ASSERT_EQ(reread.Entries().size(), 3U);
    EXPECT_EQ(reread.Entries()[1].sid, 10257);
  }
}

// The same on a real disk that fills up: a 64 KB memory file system mounted over the writable
// folder (possible only with the right to mount, as root; skipped otherwise).
TEST_F(FullDisk, ARealDiskThatFillsUpCostsNothingButTheMessage) {
  const std::string folder = Path("");
  if (::mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=64k") != 0) {
    GTEST_SKIP() << "cannot mount a small tmpfs here (" << std::strerror(errno) << "); the injected "
                 << "faults above cover the same steps";
  }
  struct Unmount {
    std::string folder;
    ~Unmount() { ::umount2(folder.c_str(), MNT_DETACH); }
  } unmount{folder};
  MyRoleKeep* role = MySingleton<MyRoleKeep>::GetInstance();
  role->InitData();
  const std::string path = Path(MyRoleKeep::kFileName);
  const std::vector<uint8_t> before = keeptest::ReadFile(path);
  ASSERT_FALSE(before.empty());

  // Fill what is left of the disk.
  const std::string filler = Path("filler");
  const int fd = ::open(filler.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  ASSERT_GE(fd, 0);
  const std::vector<char> block(4096, 'x');
  while (::write(fd, block.data(), block.size()) > 0) {
  }
  ::close(fd);

  {
    LogCapture log;
    role->_AddMoney(7);
    EXPECT_FALSE(role->Refresh());
    EXPECT_TRUE(log.Contains(" MyRoleKeep::save fail"));
    EXPECT_TRUE(log.Contains(std::strerror(ENOSPC)));
    TakeNotices();
  }
  ExpectUntouched(path, before);

  std::filesystem::remove(filler);
  EXPECT_TRUE(role->Refresh());
  MyRoleKeep after;
  after.InitData();
  EXPECT_EQ(after.GetMoney(), role->GetMoney());
}

}  // namespace
