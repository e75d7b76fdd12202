// "vxtool save dump" and "vxtool save check" on files the game writes and on damaged copies, and
// "vxtool save make" writing files the game loads.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "Keep/KeepFile.h"
#include "Keep/MyRoleKeep.h"
#include "Keep/MySetKeep.h"
#include "support/Command.h"
#include "support/TempDir.h"
#include "support/game/KeepTestSupport.h"

namespace {

// Runs the built vxtool as a separate process and judges it by its exit status and by text in its
// output, with stderr merged in. The SaveTool tests start from profile and settings files that the
// fixture has the game's own keep classes write, then damage or rebuild copies of them. The
// SaveMake tests go the other way: the tool writes the files and its dump reads them back. The
// statuses are 0 for success, 1 for a refused save or target, and 2 for wrong use or a missing
// file.
CommandRun Tool(const std::string& arguments) {
  return RunCommand(std::string(VX_BIN_DIR) + "/vxtool save " + arguments + " 2>&1");
}

struct SaveTool : keeptest::KeepFixture {
  SaveTool() {
    MyRoleKeep* role = MySingleton<MyRoleKeep>::GetInstance();
    role->InitData();
    role->SetName("Zoë");
    role->_AddMoney(23);
    role->_SetOwnRole(3);
    role->Refresh();
    MySingleton<MySetKeep>::GetInstance()->InitData();
    MySingleton<MySetKeep>::GetInstance()->SetMusicVolume(0.5f);
  }
  std::string Profile() const { return Path(MyRoleKeep::kFileName); }
};

TEST_F(SaveTool, DumpShowsTheGamesFilesAsJson) {
  const CommandRun profile = Tool("dump " + Profile());
  EXPECT_EQ(profile.status, 0) << profile.output;
  // Money is the 100 coins of a new profile plus the 23 the fixture adds. OwnRoles has one digit
  // per role id, counted from 0, so "0101" owns roles 1 and 3. FarmTime is looked for by name
  // only, with no value expected.
  for (const char* member :
       {R"("Name": "Zoë")", R"("Money": 123)", R"("OwnRoles": "0101")", R"("RoleID": 1)",
        R"("Extra": "{\"a\":false}")", R"("ObjID": "")", R"("FarmTime": )", R"("Friends": 0)"})
    EXPECT_NE(profile.output.find(member), std::string::npos) << member << "\n" << profile.output;

  const CommandRun settings = Tool("dump " + Path(MySetKeep::kFileName));
  EXPECT_EQ(settings.status, 0) << settings.output;
  EXPECT_NE(settings.output.find(R"("Stages": 1)"), std::string::npos) << settings.output;
  EXPECT_NE(settings.output.find(R"("Music": 0.5)"), std::string::npos) << settings.output;
}

TEST_F(SaveTool, CheckAcceptsGoodFilesAndNamesTheDamage) {
  const CommandRun good = Tool("check " + Profile());
  EXPECT_EQ(good.status, 0) << good.output;
  EXPECT_NE(good.output.find("accepted"), std::string::npos);
  EXPECT_NE(good.output.find("role flags"), std::string::npos);

  const std::vector<uint8_t> bytes = keeptest::ReadFile(Profile());
  std::vector<uint8_t> flipped = bytes;
  // Flipping bit 0x40 moves this byte by exactly 64 up or down, so the low byte of the payload sum
  // must change while the header stays as it was.
  flipped[KeepFile::kHeaderSize + 3] ^= 0x40;
  std::vector<uint8_t> lying = bytes;
  // The account id's length byte says 255, and the checksum is made right, so only the length lies.
  lying[KeepFile::kHeaderSize + 56] = static_cast<uint8_t>(0xFF ^ KeepFile::Mask(56));
  uint32_t sum = 0;
  // The sum runs over the masked bytes as stored and must follow the edit above; byte 8 keeps its
  // low eight bits, so a sum of 0x1234 would store 0x34.
  for (size_t i = KeepFile::kHeaderSize; i < lying.size(); ++i) sum += lying[i];
  lying[8] = static_cast<uint8_t>(sum);
  // The reason is matched as well as the status, so a file refused on other grounds fails its
  // case. The cut file keeps 40 bytes, the 12 of the header and 28 of payload, while its header
  // still gives the full length.
  const struct {
    const char* name;
    std::vector<uint8_t> file;
    const char* reason;
  } cases[] = {
      {"flipped.bin", flipped, "checksum differs"},
      {"cut.bin", std::vector<uint8_t>(bytes.begin(), bytes.begin() + 40),
       "payload length runs past the file"},
      {"empty.bin", {}, "shorter than the 12-byte header"},
      {"lying.bin", lying, "a block runs past the payload"},
  };
  for (const auto& c : cases) {
    keeptest::WriteFile(Path(c.name), c.file);
    const CommandRun check = Tool("check " + Path(c.name));
    EXPECT_EQ(check.status, 1) << c.name << "\n" << check.output;
    EXPECT_NE(check.output.find(std::string("rejected: ") + c.reason), std::string::npos) << check.output;
    const CommandRun dump = Tool("dump " + Path(c.name));
    EXPECT_EQ(dump.status, 1) << c.name << "\n" << dump.output;
    EXPECT_NE(dump.output.find("would not load"), std::string::npos) << dump.output;
  }
  EXPECT_EQ(Tool("check " + Path("missing.bin")).status, 2);
  EXPECT_EQ(Tool("check").status, 2);
}

TEST_F(SaveTool, AnExtraTextNestedTooDeepIsCheckedAndDumpedWithoutCrashing) {
  // The game's own file with its extra text swapped for 200,000 opening brackets, checksum made right.
  const std::vector<uint8_t> file = keeptest::ReadFile(Profile());
  KeepFile::Image image;
  ASSERT_EQ(KeepFile::Unpack(file.data(), file.size(), image), KeepFile::Status::kOk);
  const std::string extra = R"({"a":false})";
  const std::vector<uint8_t>& plain = image.payload;
  const auto text = std::search(plain.begin(), plain.end(), extra.begin(), extra.end());
  ASSERT_NE(text, plain.end());
  const std::string deep(200000, '[');
  // Four length bytes stand before the text, so the copy stops ahead of them and the new length
  // takes their place.
  std::vector<uint8_t> payload(plain.begin(), text - 4);  // up to the block's length
  // Lowest byte first: 200,000 is 0x00030D40 and is stored as 40 0D 03 00.
  for (int i = 0; i < 4; ++i) payload.push_back(static_cast<uint8_t>(deep.size() >> (8 * i)));
  payload.insert(payload.end(), deep.begin(), deep.end());
  // Skips the 11 bytes of the old text; the blocks after it keep their contents and only move
  // back.
  payload.insert(payload.end(), text + static_cast<std::ptrdiff_t>(extra.size()), plain.end());
  keeptest::WriteFile(Path("deep.bin"), KeepFile::Pack(payload));

  // The game loads such a file with a fresh extra record, so the tool accepts it.
  const CommandRun check = Tool("check " + Path("deep.bin"));
  EXPECT_EQ(check.status, 0) << check.output.substr(0, 2000);
  EXPECT_NE(check.output.find("accepted"), std::string::npos) << check.output.substr(0, 2000);
  const CommandRun dump = Tool("dump " + Path("deep.bin"));
  EXPECT_EQ(dump.status, 0) << dump.output.substr(0, 2000);
  // The dump shows the record the game would hold after loading, not the brackets that are in the
  // file.
  EXPECT_NE(dump.output.find(R"("Extra": "{\"a\":false}")"), std::string::npos)
      << dump.output.substr(0, 2000);
}

// The fixture's stage table opens stages 2 to 5 at 100, 500, 900 and 1000 coins.
TEST(SaveMake, WritesTheRecordsTheGameLoadsWithTheStagesTheCoinsOpen) {
  // Stages holds the higher of what the coins open and what --unlocked-stage asks: 600 coins pass
  // 500 but not 900, giving 3, and 950 give 4 over the 2 asked for. Reaching the last stage, 5, is
  // stored as 65535. With no flags the 100 starting coins do not open stage 2, although it opens
  // at 100.
  const struct {
    const char* flags;
    const char* money;
    const char* stages;
  } cases[] = {
      {"", R"("Money": 100)", R"("Stages": 1)"},  // a first start: no coins won yet
      {"--coins 600", R"("Money": 600)", R"("Stages": 3)"},
      {"--coins 1000", R"("Money": 1000)", R"("Stages": 65535)"},  // every stage open
      {"--coins 5 --unlocked-stage 4", R"("Money": 5)", R"("Stages": 4)"},
      {"--unlocked-stage 2 --coins 950", R"("Money": 950)", R"("Stages": 4)"},  // coins open more
      {"--coins 0 --unlocked-stage 5", R"("Money": 0)", R"("Stages": 65535)"},
  };
  for (const auto& c : cases) {
    // A new folder for each case, because make refuses a target that already holds a save file.
    TempDir dir;
    const std::string target = dir.File("data");  // made by the tool
    const CommandRun make =
        Tool(std::string("make ") + c.flags + " --content " + keeptest::Fixture("") + " " + target);
    ASSERT_EQ(make.status, 0) << c.flags << "\n" << make.output;
    const CommandRun profile = Tool("dump " + target + "/" + MyRoleKeep::kFileName);
    EXPECT_EQ(profile.status, 0) << c.flags << "\n" << profile.output;
    EXPECT_NE(profile.output.find(c.money), std::string::npos) << c.flags << "\n" << profile.output;
    EXPECT_NE(profile.output.find(R"("OwnRoles": "01")"), std::string::npos) << profile.output;
    const CommandRun settings = Tool("dump " + target + "/" + MySetKeep::kFileName);
    EXPECT_EQ(settings.status, 0) << c.flags << "\n" << settings.output;
    EXPECT_NE(settings.output.find(c.stages), std::string::npos) << c.flags << "\n" << settings.output;
  }
}

TEST(SaveMake, LinksTheProfileToTheServerAccountItIsGiven) {
  TempDir dir;
  const std::string target = dir.File("data");
  const CommandRun make =
      Tool("make --coins 600 --linked A17:F-99 --content " + keeptest::Fixture("") + " " + target);
  ASSERT_EQ(make.status, 0) << make.output;
  const CommandRun profile = Tool("dump " + target + "/" + MyRoleKeep::kFileName);
  EXPECT_NE(profile.output.find(R"("ObjID": "A17")"), std::string::npos) << profile.output;
  EXPECT_NE(profile.output.find(R"("FBObjID": "F-99")"), std::string::npos) << profile.output;
}

TEST(SaveMake, RefusesWrongUseAndNeverReplacesASaveFile) {
  TempDir dir;
  const std::string content = " --content " + keeptest::Fixture("") + " ";
  // These bytes are no valid save, so the refusal rests on the file being there and not on what it
  // holds.
  const std::vector<uint8_t> kept = {1, 2, 3};
  keeptest::WriteFile(dir.File(MySetKeep::kFileName), kept);
  const CommandRun taken = Tool("make --coins 600" + content + dir.Path());
  EXPECT_EQ(taken.status, 1) << taken.output;
  EXPECT_NE(taken.output.find("nothing was written"), std::string::npos) << taken.output;
  EXPECT_EQ(keeptest::ReadFile(dir.File(MySetKeep::kFileName)), kept);
  EXPECT_FALSE(std::filesystem::exists(dir.File(MyRoleKeep::kFileName)));

  const std::string fresh = dir.File("fresh");
  // Stages 0 and 6 lie just outside the table's 1 to 5. The shell splits "--linked A 1:F1" at the
  // space, so the tool gets "A" and "1:F1" as two arguments. The last entry names two targets.
  for (const std::string& flags :
       {"--coins -5" + content + fresh, "--coins lots" + content + fresh, "--coins" + content + fresh,
        "--unlocked-stage 6" + content + fresh, "--unlocked-stage 0" + content + fresh, "--coins 5" + content,
        "--content " + dir.File("nowhere") + " " + fresh, "--colour red" + content + fresh,
        "--linked A17" + content + fresh, "--linked :F1" + content + fresh,
        "--linked A 1:F1" + content + fresh, content + fresh + " " + fresh}) {
    const CommandRun run = Tool("make " + flags);
    EXPECT_EQ(run.status, 2) << flags << "\n" << run.output;
    EXPECT_FALSE(std::filesystem::exists(fresh)) << flags;
  }
}

}  // namespace
