// A long session keeps its memory flat: the bot plays match after match through the real scenes
// (home, stage list, match, result) with nothing drawn, as the headless game runs, against
// opponents whose roles change every match, so each match shows pictures the last one did not.
// Resident memory after the last match is within 5% of what it was after match 10.
//
// VX_MEMORY_SOAK_MATCHES sets the number of matches (default 12; the long suite plays 1,000).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "Base/MySingleton.h"
#include "Battle/MatchBot.h"
#include "Engine/assets/PictureMemory.h"
#include "PreMgr/MySceneMgr.h"
#include "screens/match/MatchFixture.h"

namespace {

constexpr int kRoles = 12;
constexpr int kSampleAfter = 10;

// Under the address sanitizer freed memory waits in its quarantine, so resident memory tells
// nothing of the game's own: the matches are still played through, the figure is not judged.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VX_RESIDENT_MEMORY_UNJUDGED 1
#endif
#endif

long ResidentBytes() {
  long pages = 0, resident = 0;
  FILE* statm = std::fopen("/proc/self/statm", "r");
  if (statm == nullptr) return 0;
  if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
  std::fclose(statm);
  return resident * sysconf(_SC_PAGESIZE);
}

int Matches() {
  const char* text = std::getenv("VX_MEMORY_SOAK_MATCHES");
  const int n = text != nullptr ? std::atoi(text) : 0;
  return n > kSampleAfter ? n : kSampleAfter + 2;
}

class MemorySoak : public MatchFixture {};

TEST_F(MemorySoak, ResidentMemoryAfterTheLastMatchIsThatAfterMatchTen) {
  const int matches = Matches();
  SetCoins(1000000000);
  vx::KeepPicturesInTheirOwnMappings();  // as the game does at start-up
  MatchBot::Options options;
  options.accuracy = 0.8f;
  options.stage = 1;
  options.matches = matches;
  MatchBot bot(options);
  bot.SetDoneAction(nullptr);
  bot.Start();
  OpenHome();
  // Both readings are taken on the home scene, three seconds after the bot came back to it.
  auto settledHome = [this] {
    if (!StepUntil([] { return MySingleton<MySceneMgr>::GetInstance()->GetCurrentScene() == eSceneWait; }))
      return 0L;
    StepSeconds(3);
    return ResidentBytes();
  };
  long afterTen = 0;
  int shown = -1;
  for (long frame = 0; !bot.IsFinished() && frame < 60L * 120 * matches; ++frame) {
    if (const int played = bot.GetMatchesPlayed(); played != shown) {
      shown = played;
      if (played == kSampleAfter) afterTen = settledHome();
      for (size_t i = 0; i < opponents_.size(); ++i)
        opponents_[i].role = 1 + static_cast<int>((played * opponents_.size() + i) % kRoles);
    }
    Step(1);
  }
  ASSERT_EQ(bot.GetMatchesPlayed(), matches);
#ifdef VX_RESIDENT_MEMORY_UNJUDGED
  GTEST_SKIP() << "resident memory is not judged under the address sanitizer";
#endif
  const long last = settledHome();
  std::printf("resident memory after match %d: %.1f MB, after match %d: %.1f MB\n", kSampleAfter,
              afterTen / 1048576.0, matches, last / 1048576.0);
  ASSERT_GT(afterTen, 0);
  EXPECT_NEAR(static_cast<double>(last), static_cast<double>(afterTen), 0.05 * static_cast<double>(afterTen));
}

}  // namespace
