// The outbox file: reports survive a reload in order with their keys, and a damaged or truncated
// file keeps the reports before the damage, is set aside with a log line and blocks nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "Service/ServiceOutbox.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

std::vector<uint8_t> Body(const std::string& text) {
  return {text.begin(), text.end()};
}

std::vector<uint8_t> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

size_t SetAsideCount(const TempDir& dir) {
  size_t count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
    if (entry.path().filename().string().rfind("outbox.bin.damaged-", 0) == 0) ++count;
  return count;
}

TEST(Outbox, ReportsSurviveAReloadInOrderWithTheirKeys) {
  TempDir dir;
  const std::string path = dir.File("outbox.bin");
  std::string id;
  {
    ServiceOutbox outbox(path);
    outbox.Load();
    id = outbox.InstallId();
    EXPECT_TRUE(std::regex_match(id, std::regex("[A-Za-z0-9]{24}")));
    ASSERT_EQ(outbox.Add(10255, 7, Body("first")), 0u);
    ASSERT_EQ(outbox.Add(10257, 8, Body("second")), 1u);
    ASSERT_EQ(outbox.Add(10264, 9, Body("third")), 2u);
    EXPECT_TRUE(outbox.Remove(1));
    EXPECT_FALSE(outbox.Remove(1));
  }
  ServiceOutbox again(path);
  again.Load();
  EXPECT_EQ(again.InstallId(), id);  // the keys of a report stay the same across runs
  ASSERT_EQ(again.Entries().size(), 2u);
  EXPECT_EQ(again.Entries()[0].sid, 10255);
  EXPECT_EQ(again.Entries()[0].uid, 7);
  EXPECT_EQ(again.Entries()[0].body, Body("first"));
  EXPECT_EQ(again.Entries()[1].number, 2u);
  EXPECT_EQ(again.Key(2), id + ".2");
  EXPECT_EQ(again.Add(10255, 1, Body("fourth")), 3u);  // numbers never come back
}

TEST(Outbox, ADamagedFileKeepsTheReportsBeforeTheDamageAndIsSetAside) {
  TempDir dir;
  const std::string path = dir.File("outbox.bin");
  {
    ServiceOutbox outbox(path);
    outbox.Load();
    for (int i = 0; i < 3; ++i) outbox.Add(10255, i, Body("report " + std::to_string(i)));
  }
  const std::vector<uint8_t> good = ReadFile(path);
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    size_t kept;
  };
  std::vector<uint8_t> flipped = good;
  flipped[flipped.size() - 10] ^= 0x40;  // inside the last report
  std::vector<uint8_t> header = good;
  header[8] ^= 0x01;  // inside the install id
  std::vector<uint8_t> lying = good;
  lying.resize(lying.size() - 3);  // the last report runs past the end
  const std::vector<Case> cases = {
      {"last report damaged", flipped, 2},
      {"header damaged", header, 0},
      {"truncated", lying, 2},
      {"not an outbox", Body("{\"json\": true}"), 0},
      {"empty file", {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFile(path, c.bytes);
    LogCapture log;
    ServiceOutbox outbox(path);
    outbox.Load();
    EXPECT_EQ(outbox.Entries().size(), c.kept);
    EXPECT_TRUE(log.Contains("ServiceOutbox::Load " + path + " is damaged"));
    EXPECT_LE(SetAsideCount(dir), 3u);  // a bounded number is kept
    // Reports after the damage are taken as usual, and the file is sound again.
    const std::optional<uint64_t> next = outbox.Add(10257, 99, Body("after"));
    ASSERT_TRUE(next.has_value());
    ServiceOutbox reread(path);
    reread.Load();
    EXPECT_EQ(reread.Entries().size(), c.kept + 1);
    EXPECT_EQ(reread.Entries().back().body, Body("after"));
  }
}

TEST(Outbox, RefusesWhatItCannotKeep) {
  TempDir dir;
  ServiceOutbox outbox(dir.File("outbox.bin"));
  outbox.Load();
  LogCapture log;
  EXPECT_FALSE(outbox.Add(10255, 1, std::vector<uint8_t>(ServiceOutbox::kMaxBody + 1, 'x')).has_value());
  EXPECT_TRUE(log.Contains("SID 10255 not kept: body too large"));
  EXPECT_TRUE(outbox.Empty());
}

}  // namespace
