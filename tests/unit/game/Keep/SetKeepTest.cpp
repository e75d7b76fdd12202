// The settings record: first run, volumes, stage unlocking and its file.
#include <gtest/gtest.h>

#include <filesystem>

#include "Base/MyEvent.h"
#include "Data/StageData.h"
#include "Keep/KeepClock.h"
#include "Keep/KeepDataHandle.h"
#include "Keep/KeepFile.h"
#include "Keep/MySetKeep.h"
#include "support/game/KeepTestSupport.h"

namespace {

using keeptest::EventLog;

// These tests drive the shared settings record through its file, its change event and the coin
// event, and check what reaches memory, disk and listeners. The constructor calls InitData so each
// test begins from what the directory holds, and tests call InitData again to stand for a restart.
// Create comes after InitData, because it makes the announcement and starts the listening for
// coins. The destructor unregisters the record, which outlives the fixture and would otherwise go
// on reacting to coin events.
struct SetKeep : keeptest::KeepFixture {
  SetKeep() { keep->InitData(); }
  ~SetKeep() override { keep->Unregister(); }
  bool FileExists() const { return std::filesystem::exists(Path(MySetKeep::kFileName)); }
  MySetKeep* keep = MySingleton<MySetKeep>::GetInstance();
};

TEST_F(SetKeep, FirstRunHasDefaultsAndWritesNothingUntilAChange) {
  EXPECT_EQ(keep->GetUnlockedStage(), 1);
  EXPECT_EQ(keep->GetMusicVolume(), 1.0f);
  EXPECT_EQ(keep->GetEffectVolume(), 1.0f);
  // The log has to exist before Create, or the single announcement made there would be missed.
  EventLog events({MyEvent::kSetChange});
  keep->Create();
  EXPECT_EQ(events.Count(MyEvent::kSetChange), 1);  // listeners pick up the volumes
  EXPECT_FALSE(FileExists());

  EXPECT_TRUE(keep->SetMusicVolume(0.25f));
  ASSERT_TRUE(FileExists());
  const std::vector<uint8_t> bytes = keeptest::ReadFile(Path(MySetKeep::kFileName));
  // The payload takes 12 of these 24 bytes; the other 12 belong to the file format around it.
  ASSERT_EQ(bytes.size(), 24u);
  KeepFile::Image image;
  ASSERT_EQ(KeepFile::Unpack(bytes.data(), bytes.size(), image), KeepFile::Status::kOk);
  EXPECT_EQ(image.version, 5);
  EXPECT_EQ(image.length, 12);
  // Unlocked stages 1, two padding bytes, 0.25f and 1.0f, all little-endian.
  const std::vector<uint8_t> plain = {1, 0, 0, 0, 0x00, 0x00, 0x80, 0x3E, 0x00, 0x00, 0x80, 0x3F};
  EXPECT_EQ(image.payload, plain);

  keep->InitData();  // a restart reads the file back
  EXPECT_EQ(keep->GetMusicVolume(), 0.25f);
  EXPECT_EQ(keep->GetEffectVolume(), 1.0f);
}

TEST_F(SetKeep, SettingTheSameVolumeNeitherAnnouncesNorSaves) {
  EventLog events({MyEvent::kSetChange});
  // A volume that is already set counts as success, so true does not mean that a file was written.
  EXPECT_TRUE(keep->SetMusicVolume(1.0f));
  EXPECT_TRUE(keep->SetEffectVolume(1.0f));
  EXPECT_EQ(events.Count(MyEvent::kSetChange), 0);
  EXPECT_FALSE(FileExists());
  EXPECT_TRUE(keep->SetEffectVolume(0.0f));
  EXPECT_EQ(events.Count(MyEvent::kSetChange), 1);
  EXPECT_TRUE(FileExists());
  // Out-of-range values are brought into 0..1.
  keep->SetMusicVolume(7.0f);
  // The volume was still 1, so 7 is cut down to the value already held.
  EXPECT_EQ(keep->GetMusicVolume(), 1.0f);
  keep->SetMusicVolume(-2.0f);
  EXPECT_EQ(keep->GetMusicVolume(), 0.0f);
}

TEST_F(SetKeep, CoinsUnlockEveryStageTheyReachInOrder) {
  keep->Create();
  ASSERT_TRUE(keep->IsRegistered());
  // Notices left from setup are taken out first, so the next check sees just those caused by the
  // coins.
  TakeNotices();
  int64_t coins = 600;
  // The event carries a pointer to the local coin count, and the listener has handled it by the
  // time the call returns.
  vx::Director::Get().GetEventDispatcher().DispatchCustomEvent(MyEvent::kMoneyChange, &coins);
  EXPECT_EQ(keep->GetUnlockedStage(), 3);
  // One event can cross several thresholds: 600 coins go from stage 1 to 3 and give one notice per
  // stage.
  EXPECT_EQ(NoticeTypes(), (std::vector<int>{eNotifyStageUnlocked, eNotifyStageUnlocked}));
  keep->InitData();
  EXPECT_EQ(keep->GetUnlockedStage(), 3);  // saved

  // InitData only reloads the values; Create is called again so that the next coin event is heard.
  keep->Create();
  coins = 150;  // losing coins locks nothing and unlocks nothing
  vx::Director::Get().GetEventDispatcher().DispatchCustomEvent(MyEvent::kMoneyChange, &coins);
  EXPECT_EQ(keep->GetUnlockedStage(), 3);
  EXPECT_TRUE(TakeNotices().empty());

  coins = 1000;  // the last stage: 65535 and no more listening
  vx::Director::Get().GetEventDispatcher().DispatchCustomEvent(MyEvent::kMoneyChange, &coins);
  EXPECT_EQ(keep->GetUnlockedStage(), MySetKeep::kAllUnlocked);
  EXPECT_EQ(NoticeTypes().size(), 2u);
  EXPECT_FALSE(keep->IsRegistered());

  keep->InitData();  // after a restart there is nothing left to listen for
  keep->Create();
  EXPECT_EQ(keep->GetUnlockedStage(), MySetKeep::kAllUnlocked);
  EXPECT_FALSE(keep->IsRegistered());
  EXPECT_EQ(keep->GetNextStage()->LevelID, 0);
}

TEST_F(SetKeep, DamagedFileKeepsTheDefaultsAndIsLogged) {
  keep->SetMusicVolume(0.5f);
  std::vector<uint8_t> bytes = keeptest::ReadFile(Path(MySetKeep::kFileName));
  // One flipped bit past the header leaves the file size as it was, so a length check alone would
  // not notice the damage.
  bytes[KeepFile::kHeaderSize + 5] ^= 0x10;
  keeptest::WriteFile(Path(MySetKeep::kFileName), bytes);
  // The clock is fixed because the name of the set-aside file contains the time.
  KeepClock::SetSource([] { return int64_t{1798070400}; });  // 2026-12-24 00:00:00 UTC
  LogCapture log;
  keep->InitData();
  KeepClock::SetSource(nullptr);
  EXPECT_TRUE(log.Contains("[Error] User override save data!"));
  EXPECT_EQ(keep->GetMusicVolume(), 1.0f);
  // The damaged bytes are kept beside it, and nothing is written until the next settings change.
  const std::string aside = Path(MySetKeep::kFileName) + ".damaged-20261224-000000";
  EXPECT_TRUE(log.Contains("is damaged; kept as " + aside));
  EXPECT_EQ(keeptest::ReadFile(aside), bytes);
  // The damaged file was moved, not copied, so its old name is free for the next save.
  EXPECT_FALSE(FileExists());
  keep->SetMusicVolume(0.25f);
  EXPECT_TRUE(FileExists());
}

TEST_F(SetKeep, UnwritableDirectoryLogsTheSaveFailure) {
  const std::string saved = vx::FileUtils::Get().GetWritablePath();
  vx::FileUtils::Get().SetWritablePath(Path("missing/dir"));
  // Reloading from the missing directory gives the defaults, so 0.5 below is a real change and a
  // save is attempted.
  keep->InitData();
  LogCapture log;
  EXPECT_FALSE(keep->SetMusicVolume(0.5f));
  EXPECT_TRUE(log.Contains(" MySetKeep::save fail"));
  EXPECT_EQ(keep->GetMusicVolume(), 0.5f);  // kept in memory for the next save
  // The path is shared by the whole process and must be put back. The checks above are EXPECT,
  // which carry on after a failure, so this line is still reached.
  vx::FileUtils::Get().SetWritablePath(saved);
}

}  // namespace
