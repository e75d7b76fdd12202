// The profile file "adb.bin": its first-run bytes, damage of every kind, the record blocks'
// read rules, and saves that never lose the previous file.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "Keep/ExtraKeep.h"
#include "Keep/KeepClock.h"
#include "Keep/KeepDataHandle.h"
#include "Keep/KeepFile.h"
#include "Keep/KeepReader.h"
#include "Keep/KeepWriter.h"
#include "Keep/MyRoleKeep.h"
#include "Keep/PlayerKeep.h"
#include "Keep/RoleOwnKeep.h"
#include "Keep/SkillKeep.h"
#include "support/game/KeepTestSupport.h"

namespace {

// Writes a profile payload block by block, so a test can say exactly which bytes a file holds.
class Payload {
 public:
  // Builds the 56-byte base record with the role at offset 0 and the coins at offset 32, lowest
  // byte first; all else is zero. Only the low byte of the role is written, so an id above 255
  // would not survive.
  Payload& Base(int64_t coins = 100, uint16_t role = 1) {
    uint8_t base[56] = {};
    base[0] = static_cast<uint8_t>(role);
    for (int i = 0; i < 8; ++i) base[32 + i] = static_cast<uint8_t>(coins >> (8 * i));
    return Raw(base, sizeof base);
  }
  // The length byte counts the closing NUL as well, so "acc" becomes 4, 'a', 'c', 'c', 0. A text
  // of more than 254 bytes would wrap the length, so longer ones cannot be built here.
  Payload& Str(const std::string& text) {
    bytes_.push_back(static_cast<uint8_t>(text.size() + 1));
    return Raw(text.data(), text.size()).Raw("", 1);
  }
  // Unlike a string, a block has a four-byte length and no terminator.
  Payload& Block(const std::string& bytes) {
    return I32(static_cast<int32_t>(bytes.size())).Raw(bytes.data(), bytes.size());
  }
  // Written lowest byte first. The cast to unsigned keeps the shifts well defined for negative
  // values, which tests use as bad lengths: -1 becomes four 0xFF bytes.
  Payload& I32(int32_t v) {
    for (int i = 0; i < 4; ++i) bytes_.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
    return *this;
  }
  // Adds bytes without any length, which lets a test end a payload in the middle of an entry.
  Payload& Raw(const void* data, size_t n) {
    const auto* p = static_cast<const uint8_t*>(data);
    bytes_.insert(bytes_.end(), p, p + n);
    return *this;
  }
  // A whole valid profile with the given blocks after the base record and strings.
  static Payload Profile(const std::string& extra, const std::string& roles, const std::string& skills) {
    Payload p;
    p.Base().Str("acc").Str("").Str("").Str("Name").Block(extra).Block(roles).Block(skills);
    return p;
  }
  // Pack adds a valid header around whatever was built, even a malformed payload, so such a file
  // gets past the outer checks and reaches the code that reads the blocks.
  std::vector<uint8_t> File() const { return KeepFile::Pack(bytes_); }
  const std::vector<uint8_t>& Bytes() const { return bytes_; }

 private:
  std::vector<uint8_t> bytes_;
};

struct SaveFile : keeptest::KeepFixture {
  // The profile singleton started over from whatever "adb.bin" holds now.
  MyRoleKeep* Restart() {
    MyRoleKeep* role = MySingleton<MyRoleKeep>::GetInstance();
    role->InitData();
    return role;
  }
  std::string ProfilePath() const { return Path(MyRoleKeep::kFileName); }
};

TEST_F(SaveFile, FirstStartWritesTheDocumentedBytes) {
  Restart();
  const std::vector<uint8_t> file = keeptest::ReadFile(ProfilePath());
  KeepFile::Image image;
  ASSERT_EQ(KeepFile::Unpack(file.data(), file.size(), image), KeepFile::Status::kOk);
  EXPECT_EQ(image.version, 5);
  // N = 72 + n1 + n2 + n3 + n4 + L + R + S with the three ids empty and the name "Player".
  const std::string extra = R"({"a":false})";
  // The 72 fixed bytes are the base record of 56, one length byte for each of four strings and
  // four for each of three blocks. With the texts this makes 102.
  EXPECT_EQ(image.length, 72 + 1 + 1 + 1 + 7 + static_cast<int>(extra.size()) + 2 + 7);

  // The reader moves forward with each call, so the entries must be taken in exactly the order in
  // which they are stored.
  KeepReader in(image.payload.data(), image.payload.size());
  const uint8_t* base = nullptr;
  ASSERT_TRUE(in.Take(56, base));
  EXPECT_EQ(base[0] | base[1] << 8, 1);  // current role
  int64_t coins = 0;
  // The value is stored lowest byte first, so it is rebuilt from the highest byte down.
  for (int i = 7; i >= 0; --i) coins = coins << 8 | base[32 + i];
  EXPECT_EQ(coins, 100);
  int64_t farmTime = 0;
  for (int i = 7; i >= 0; --i) farmTime = farmTime << 8 | base[48 + i];
  // No test clock is installed here, so the farm time comes from the real one and is compared with
  // a few seconds of tolerance.
  EXPECT_NEAR(static_cast<double>(farmTime), static_cast<double>(std::time(nullptr)), 5.0);
  for (int i : {2, 4, 8, 12, 16, 20, 24, 28, 40}) EXPECT_EQ(base[i], 0) << i;

  const uint8_t* bytes = nullptr;
  for (int id = 0; id < 3; ++id) {  // account, Facebook object and Facebook user ids: length 1, NUL
    uint8_t n = 0;
    ASSERT_TRUE(in.U8(n) && in.Take(n, bytes));
    EXPECT_EQ(n, 1);
    EXPECT_EQ(bytes[0], 0);
  }
  uint8_t n = 0;
  ASSERT_TRUE(in.U8(n) && in.Take(n, bytes));
  // The length of 7 includes the NUL, so the expected string is built with it too.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes), n), std::string("Player", 7));
  int32_t length = 0;
  ASSERT_TRUE(in.I32(length) && in.Take(static_cast<size_t>(length), bytes));
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes), static_cast<size_t>(length)), extra);
  ASSERT_TRUE(in.I32(length) && in.Take(static_cast<size_t>(length), bytes));
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes), static_cast<size_t>(length)), "01");
  ASSERT_TRUE(in.I32(length) && in.Take(static_cast<size_t>(length), bytes));
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes), static_cast<size_t>(length)),
            std::string(7, '\1'));
  // With nothing left over, the entries read above account for the whole payload.
  EXPECT_EQ(in.Remaining(), 0u);
}

TEST_F(SaveFile, AChangedPayloadByteIsRejectedAndReplacedByAFreshProfile) {
  // The undamaged file is loaded first, so the later rejection can only come from the one changed
  // byte.
  keeptest::WriteFile(ProfilePath(), Payload::Profile(R"({"a":true})", "0111", std::string(7, '\2')).File());
  EXPECT_EQ(Restart()->GetAccountID(), "acc");
  std::vector<uint8_t> damaged = keeptest::ReadFile(ProfilePath());
  // Offset 40 lies inside the base record, so every length still fits and only the check over the
  // payload can notice the flipped bit.
  damaged[KeepFile::kHeaderSize + 40] ^= 0x01;
  keeptest::WriteFile(ProfilePath(), damaged);

  LogCapture log;
  MyRoleKeep* role = Restart();
  EXPECT_TRUE(log.Contains("[Error] User override save data!"));
  EXPECT_EQ(role->GetAccountID(), "");
  EXPECT_EQ(role->GetMoney(), 100);
  EXPECT_EQ(role->GetRoleOwnKeep().GetFlags(), "01");
  // The fresh profile must be on disk as well, not only in memory, or the next start would meet
  // the damaged file again.
  const std::vector<uint8_t> replaced = keeptest::ReadFile(ProfilePath());
  KeepFile::Image image;
  EXPECT_EQ(KeepFile::Unpack(replaced.data(), replaced.size(), image), KeepFile::Status::kOk);
}

TEST_F(SaveFile, DamagedFilesReadAsNotLoadedWithTheirLogLine) {
  const std::vector<uint8_t> good = Payload::Profile(R"({"a":true})", "011", std::string(7, '\1')).File();
  // Overwrites the payload length N at offset 4 of the header, lowest byte first, and leaves the
  // rest of a good file alone.
  auto withLength = [&](int32_t n) {
    std::vector<uint8_t> file = good;
    for (int i = 0; i < 4; ++i) file[4 + i] = static_cast<uint8_t>(static_cast<uint32_t>(n) >> (8 * i));
    return file;
  };
  auto payload = [](const Payload& p) { return p.File(); };
  std::vector<uint8_t> random(300);
  // A fixed formula stands in for random data, so a failure can be repeated. 131 is odd, so the
  // bytes only start to repeat after 256 of them.
  for (size_t i = 0; i < random.size(); ++i) random[i] = static_cast<uint8_t>(i * 131 + 7);
  // The first seven files are wrong on the outside: size, header or length. The last four are
  // packed correctly and go wrong only while their entries are read, such as a string that claims
  // 0xF0 bytes with nothing behind it.
  const struct {
    const char* name;
    std::vector<uint8_t> file;
  } cases[] = {
      {"zero-length", {}},
      {"header cut short", std::vector<uint8_t>(good.begin(), good.begin() + 7)},
      {"payload cut short", std::vector<uint8_t>(good.begin(), good.end() - 3)},
      {"N beyond the file", withLength(static_cast<int32_t>(good.size()))},
      {"negative N", withLength(-5)},
      {"random bytes", random},
      {"oversized", std::vector<uint8_t>(KeepFile::kMaxFileSize + 1, 0)},
      {"string length past the payload", payload(Payload().Base().Str("a").Raw("\xF0", 1))},
      {"extra length past the payload",
       payload(Payload().Base().Str("").Str("").Str("").Str("").I32(1000).Raw("{}", 2))},
      {"negative role length",
       payload(Payload().Base().Str("").Str("").Str("").Str("").Block("{}").I32(-1).Block("\1"))},
      {"skill block missing",
       payload(Payload().Base().Str("").Str("").Str("").Str("").Block("{}").Block("01"))},
  };
  for (const auto& c : cases) {
    MyRoleKeep record(false);
    // Some cases hold a valid base record and strings before the fault. The id must still be
    // unchanged afterwards, so a failed load may not leave a half-filled record.
    record.SetAccountID("untouched");
    LogCapture log;
    EXPECT_FALSE(KeepDataHandle::Load(c.file.data(), c.file.size(), record, c.name)) << c.name;
    EXPECT_TRUE(log.Contains("[Error] User override save data!")) << c.name;
    EXPECT_EQ(record.GetAccountID(), "untouched") << c.name;
    // Drops what this case raised, so that notices do not pile up over the loop.
    TakeNotices();
  }
  MyRoleKeep record(false);
  EXPECT_TRUE(KeepDataHandle::Load(good.data(), good.size(), record, "good"));
  EXPECT_EQ(record.GetRoleOwnKeep().GetFlags(), "011");
  // Bytes after the payload are not part of it and are ignored.
  std::vector<uint8_t> longer = good;
  longer.push_back(0x55);
  EXPECT_TRUE(KeepDataHandle::Load(longer.data(), longer.size(), record, "trailing"));
}

TEST_F(SaveFile, BlocksReadBackByTheirRules) {
  struct Case {
    std::string roles;
    std::string skills;
    std::string expectRoles;
    std::string expectSkills;
  };
  // Skill blocks shorter than seven levels are filled up with level 1 and longer ones are kept
  // whole. Role flags are neither padded nor cut, even when empty.
  const Case cases[] = {
      {"01", std::string("\2\3\4\5\6", 5), "01", std::string("\2\3\4\5\6\1\1", 7)},  // 5 levels → 7
      {"0100000001", std::string(9, '\4'), "0100000001", std::string(9, '\4')},      // 9 levels kept
      {std::string(300, '1'), std::string(7, '\1'), std::string(300, '1'),
       std::string(7, '\1')},  // any length
      {"", "", "", std::string(7, '\1')},
  };
  for (const Case& c : cases) {
    const std::vector<uint8_t> file = Payload::Profile(R"({"a":false})", c.roles, c.skills).File();
    MyRoleKeep record(false);
    ASSERT_TRUE(KeepDataHandle::Load(file.data(), file.size(), record, "case"));
    EXPECT_EQ(record.GetRoleOwnKeep().GetFlags(), c.expectRoles);
    // Levels are raw byte values, not digits, so the text is built from pointer and length instead
    // of relying on a terminator.
    EXPECT_EQ(std::string(record.GetSkillKeep().GetZipData(),
                          static_cast<size_t>(record.GetSkillKeep().GetLength())),
              c.expectSkills);
  }
}

TEST_F(SaveFile, ExtraTextIsKeptAsReadUntilItChanges) {
  const std::string spaced = R"({ "a" : true, "M1" : 4 })";
  std::vector<uint8_t> file = Payload::Profile(spaced, "01", std::string(7, '\1')).File();
  MyRoleKeep record(false);
  ASSERT_TRUE(KeepDataHandle::Load(file.data(), file.size(), record, "spaced"));
  EXPECT_FALSE(record.GetExtraKeep().IsDirty());
  EXPECT_EQ(record.GetExtraKeep().GetMissionProgress("M1"), 4);
  // An unchanged record is written from the text it was read from. Serialising the JSON again
  // would lose the spaces and change the file.
  std::vector<uint8_t> again = KeepDataHandle::Encode(record);
  EXPECT_EQ(again, file);  // written back byte for byte

  // Without "a" it reads back with "a" false, marked to be written.
  file = Payload::Profile(R"({"M1":4})", "01", std::string(7, '\1')).File();
  ASSERT_TRUE(KeepDataHandle::Load(file.data(), file.size(), record, "no a"));
  EXPECT_TRUE(record.GetExtraKeep().IsDirty());
  // Being marked dirty does not alter the text yet; this call writes it anew. The added member
  // comes after those that were read.
  record.GetExtraKeep().UpdateJson();
  EXPECT_EQ(record.GetExtraKeep().GetText(), R"({"M1":4,"a":false})");

  // Text that is not a JSON object is logged and becomes {"a":false}.
  for (const std::string bad : {"{broken", "[1,2]"}) {
    file = Payload::Profile(bad, "01", std::string(7, '\1')).File();
    LogCapture log;
    // Loading succeeds all the same: unusable extra text costs only the extra record, while a
    // block length that does not fit rejects the whole file.
    ASSERT_TRUE(KeepDataHandle::Load(file.data(), file.size(), record, "bad extra"));
    EXPECT_TRUE(log.Contains("ExtraKeep::Read parse " + bad + " error ")) << bad;
    record.GetExtraKeep().UpdateJson();
    EXPECT_EQ(record.GetExtraKeep().GetText(), R"({"a":false})");
    TakeNotices();
  }
}

TEST_F(SaveFile, AnExtraTextNestedTooDeepReadsAsAFreshExtraRecord) {
  // A valid checksum around 200,000 opening brackets: read recursively, it would end the game
  // at every launch.
  const std::string deep(200000, '[');
  keeptest::WriteFile(ProfilePath(), Payload::Profile(deep, "011", std::string(7, '\1')).File());
  LogCapture log;
  MyRoleKeep* role = Restart();
  EXPECT_TRUE(log.Contains("ExtraKeep::Read parse [[[[")) << log.Lines().size();
  // The file counts as intact, so it is not replaced by a fresh profile.
  EXPECT_FALSE(log.Contains("[Error] User override save data!"));
  EXPECT_EQ(role->GetAccountID(), "acc");  // the rest of the profile is kept
  EXPECT_EQ(role->GetRoleOwnKeep().GetFlags(), "011");
  role->GetExtraKeep().UpdateJson();
  EXPECT_EQ(role->GetExtraKeep().GetText(), R"({"a":false})");
  TakeNotices();

  // The same text as the server's "ExtraZip" replaces the record the same way.
  role->GetExtraKeep()._SetRanked();
  role->GetExtraKeep().ReadFinish(deep.data(), static_cast<int>(deep.size()));
  // The flag was set just before, so finding it cleared shows that the whole record was replaced
  // rather than left as it was.
  EXPECT_FALSE(role->GetExtraKeep().IsRanked());
  TakeNotices();
}

TEST_F(SaveFile, AnExtraNumberPastTheLargestDoubleIsUnparseableAndLaterProgressStillSaves) {
  // Read as infinity, such a number made every later write of the record fail and save "{}",
  // losing what the player earned after the load as well.
  keeptest::WriteFile(
      ProfilePath(),
      Payload::Profile(R"({"a":false,"1":5,"2":1.8e308})", "011", std::string(7, '\1')).File());
  LogCapture log;
  MyRoleKeep* role = Restart();
  EXPECT_TRUE(log.Contains("ExtraKeep::Read parse")) << log.Lines().size();
  role->GetExtraKeep()._SetRanked();
  role->GetExtraKeep().UpdateJson();
  EXPECT_EQ(role->GetExtraKeep().GetText(), R"({"a":true})");
  TakeNotices();
}

TEST_F(SaveFile, ADamagedFileIsSetAsideUnderADatedNameBeforeTheFreshProfileIsSaved) {
  int64_t now = 1798070400;  // 2026-12-24 00:00:00 UTC
  // The clock refers to a local variable, so it has to be unhooked before the test returns, as its
  // last line does.
  KeepClock::SetSource([&now] { return now; });
  const std::vector<uint8_t> good = Payload::Profile(R"({"a":true})", "0111", std::string(7, '\2')).File();
  std::vector<uint8_t> damaged = good;
  damaged[KeepFile::kHeaderSize + 40] ^= 0x01;
  // The name carries the time of the clock to the second, and a second file within the same second
  // gets "-01". Rounds 0 and 1 share one second, round 2 comes a second later, and rounds 3 and 4
  // share midnight of the next day.
  const std::vector<std::string> names = {
      "adb.bin.damaged-20261224-000000", "adb.bin.damaged-20261224-000000-01",
      "adb.bin.damaged-20261224-000001", "adb.bin.damaged-20261225-000000",
      "adb.bin.damaged-20261225-000000-01"};
  for (size_t i = 0; i < names.size(); ++i) {
    SCOPED_TRACE(names[i]);
    if (i == 2) now += 1;
    // Together with the one second added before, this makes exactly one day.
    if (i == 3) now += 86399;
    damaged[KeepFile::kHeaderSize + 41] = static_cast<uint8_t>(i);  // each damaged copy differs
    keeptest::WriteFile(ProfilePath(), damaged);
    LogCapture log;
    MyRoleKeep* role = Restart();
    EXPECT_TRUE(
        log.Contains("KeepDataHandle::Read " + ProfilePath() + " is damaged; kept as " + Path(names[i])));
    // The set-aside copy must hold the damaged bytes unchanged, which the differing byte of each
    // round makes visible.
    EXPECT_EQ(keeptest::ReadFile(Path(names[i])), damaged);
    // The fresh profile is saved where the damaged one was.
    EXPECT_EQ(role->GetAccountID(), "");
    const std::vector<uint8_t> fresh = keeptest::ReadFile(ProfilePath());
    KeepFile::Image image;
    EXPECT_EQ(KeepFile::Unpack(fresh.data(), fresh.size(), image), KeepFile::Status::kOk);
    TakeNotices();
  }
  // Only the newest few are kept.
  auto setAside = [&] {
    std::vector<std::string> kept;
    // A directory is listed in no particular order, so the names are sorted afterwards. The date
    // is written from year to second, so sorting by text is sorting by time, and "-01" follows the
    // same name without it.
    for (const auto& entry : std::filesystem::directory_iterator(Path("")))
      if (entry.path().filename().string().rfind("adb.bin.damaged-", 0) == 0)
        kept.push_back(entry.path().filename().string());
    std::sort(kept.begin(), kept.end());
    return kept;
  };
  // The ranges and lists below are written for three kept files, so another limit must stop the
  // test here.
  ASSERT_EQ(KeepDataHandle::kKeptDamaged, 3u);
  EXPECT_EQ(setAside(), std::vector<std::string>(names.end() - 3, names.end()));
  // With the clock set back, the file just set aside is still kept; the oldest other one goes.
  now = 1797984000;  // 2026-12-23 00:00:00 UTC
  keeptest::WriteFile(ProfilePath(), damaged);
  Restart();
  // By date the new file is the oldest of the four and would be the first to go. It is spared, and
  // names[2] is removed in its place.
  EXPECT_EQ(setAside(), (std::vector<std::string>{"adb.bin.damaged-20261223-000000", names[3], names[4]}));
  TakeNotices();

  // A missing file is a first start, not damage: nothing is set aside.
  std::filesystem::remove(ProfilePath());
  // Only the restart without a file is captured, so the earlier damage lines cannot spoil the
  // check.
  LogCapture quiet;
  Restart();
  EXPECT_FALSE(quiet.Contains("is damaged"));
  KeepClock::SetSource(nullptr);
}

TEST_F(SaveFile, LongStringsAreCutAtACharacterBoundary) {
  struct Case {
    std::string name;
    size_t stored;
  };
  const std::string e = "\xC3\xA9";  // two bytes
  std::string odd = "x";
  for (int i = 0; i < 150; ++i) odd += e;  // 301 bytes; byte 254 is the second half of a character
  // The length byte holds at most 255 and counts the NUL, which leaves 254 bytes of text. In the
  // odd string, a cut at 254 would keep the first half of the character at bytes 253 and 254, so
  // the cut moves back to 253.
  const Case cases[] = {
      {std::string(254, 'n'), 254},
      {std::string(255, 'n'), 254},
      {odd, 253},
      {std::string(1000, 'n'), 254},
  };
  for (const Case& c : cases) {
    MyRoleKeep record(false);
    record.SetName(c.name.c_str());
    // The name was set directly on the record, so its check value is brought up to date before
    // encoding.
    record.GetPlayerKeep().UpdateCheckValue();
    const std::vector<uint8_t> file = KeepDataHandle::Encode(record);
    ASSERT_FALSE(file.empty());
    MyRoleKeep back(false);
    ASSERT_TRUE(KeepDataHandle::Load(file.data(), file.size(), back, "long"));
    // Comparing with a prefix of the input shows that the text is only shortened, with nothing
    // added or replaced at the cut.
    EXPECT_EQ(back.GetName(), c.name.substr(0, c.stored));
  }
}

TEST_F(SaveFile, SavesReplaceTheFileWholeOrNotAtAll) {
  MyRoleKeep* role = Restart();
  const std::vector<uint8_t> before = keeptest::ReadFile(ProfilePath());
  ASSERT_FALSE(before.empty());
  // A successful save leaves no temporary file beside the profile.
  EXPECT_FALSE(std::filesystem::exists(ProfilePath() + ".tmp"));

  // The temporary file cannot be made: the save fails and the old file stays as it was.
  std::filesystem::create_directory(ProfilePath() + ".tmp");
  // The entry inside matters: a directory with content can neither be opened as a file nor removed
  // by a plain delete, so the path stays blocked even if a save first clears old leftovers.
  std::filesystem::create_directory(ProfilePath() + ".tmp/x");
  role->_AddMoney(5);
  LogCapture log;
  EXPECT_FALSE(role->Refresh());
  EXPECT_TRUE(log.Contains(" MyRoleKeep::save fail"));
  // Compared byte by byte, so even a partly written file would be noticed.
  EXPECT_EQ(keeptest::ReadFile(ProfilePath()), before);
  // Clears the blocked path, so that the next refusal can only come from the guard.
  std::filesystem::remove_all(ProfilePath() + ".tmp");

  // A change behind the guard's back is not saved.
  const_cast<PlayerBaseInfo&>(role->GetBaseInfo()).money_ = 1'000'000;
  LogCapture guard;
  // The field was written without going through _AddMoney, so the record no longer matches its
  // check value. The save must stop before it touches the file.
  EXPECT_FALSE(role->Refresh());
  EXPECT_TRUE(guard.Contains("KeepDataHandle::Save check fail"));
  EXPECT_EQ(keeptest::ReadFile(ProfilePath()), before);
  TakeNotices();
}

}  // namespace
