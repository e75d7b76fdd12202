// "vxtool save make [--coins N] [--unlocked-stage S] [--linked OBJID:FBOBJID] [--content DIR] DIR":
// writes a new profile and settings record into DIR through the game's own records, as the game
// would have written them once the player held N coins: a first-run profile given the coins, and
// the stages those coins open by the content's stage table (at least up to S when that is asked
// for); --linked names the server account (its ObjID and FBObjID) the profile is linked to, so the
// game logs in and reports to the server as a signed-in player's does. Testers and content
// designers start the game on any stage with it (`vantorix --data-dir DIR`).
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "Base/MySingleton.h"
#include "Data/MyStageDataMgr.h"
#include "Engine/assets/FileUtils.h"
#include "Engine/base/Log.h"
#include "Keep/MyRoleKeep.h"
#include "Keep/MySetKeep.h"
#include "VxTool.h"

namespace vxtool {

namespace {

constexpr const char* kUsage =
    "usage: vxtool save make [--coins N] [--unlocked-stage S] [--linked OBJID:FBOBJID] [--content DIR] DIR\n";
// Server identities are short ASCII ids; anything else is a typo, not an account.
constexpr size_t kMaxIdLength = 64;
// Far above any stage price, far below what the coin counter holds.
constexpr long long kMaxCoins = 1000000000000LL;

bool ReadNumber(const std::string& text, long long low, long long high, long long& out) {
  char* end = nullptr;
  out = std::strtoll(text.c_str(), &end, 10);
  return !text.empty() && *end == '\0' && out >= low && out <= high;
}

bool IsId(const std::string& text) {
  if (text.empty() || text.size() > kMaxIdLength) return false;
  for (const char c : text) {
    if (c <= ' ' || c > '~' || c == ':') return false;
  }
  return true;
}

// "OBJID:FBOBJID" into its two ids.
bool ReadLinked(const std::string& text, std::string& account, std::string& facebook) {
  const size_t colon = text.find(':');
  if (colon == std::string::npos) return false;
  account = text.substr(0, colon);
  facebook = text.substr(colon + 1);
  return IsId(account) && IsId(facebook);
}

}  // namespace

int SaveMakeCommand(const Args& args) {
  long long coins = -1;
  long long stage = 1;
  std::string content = VX_DEFAULT_CONTENT_DIR;
  std::string account;
  std::string facebook;
  std::string dir;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const bool hasValue = i + 1 < args.size();
    if (arg == "--coins" && hasValue) {
      if (!ReadNumber(args[++i], 0, kMaxCoins, coins)) {
        std::fprintf(stderr, "vxtool save make: --coins takes a count from 0 to %lld\n", kMaxCoins);
        return 2;
      }
    } else if (arg == "--unlocked-stage" && hasValue) {
      if (!ReadNumber(args[++i], 1, 65535, stage)) {
        std::fprintf(stderr, "vxtool save make: --unlocked-stage takes a stage id\n");
        return 2;
      }
    } else if (arg == "--linked" && hasValue) {
      if (!ReadLinked(args[++i], account, facebook)) {
        std::fprintf(stderr, "vxtool save make: --linked takes OBJID:FBOBJID, two ids of printable ASCII\n");
        return 2;
      }
    } else if (arg == "--content" && hasValue) {
      content = args[++i];
    } else if (dir.empty() && !arg.starts_with("--")) {
      dir = arg;
    } else {
      std::fprintf(stderr, "%s", kUsage);
      return 2;
    }
  }
  if (dir.empty()) {
    std::fprintf(stderr, "%s", kUsage);
    return 2;
  }
  if (!std::filesystem::is_directory(content + "/Data")) {
    std::fprintf(stderr, "vxtool save make: \"%s\" has no Data folder\n", content.c_str());
    return 2;
  }
  vx::FileUtils::Get().SetSearchPaths({content});
  const StageData* wanted = MySingleton<MyStageDataMgr>::GetInstance()->GetData(static_cast<uint16_t>(stage));
  if (wanted->LevelID == 0) {
    std::fprintf(stderr, "vxtool save make: the stage table of \"%s\" has no stage %lld\n", content.c_str(),
                 stage);
    return 2;
  }
  // Nothing a player or tester already has there is replaced.
  std::error_code ec;
  for (const char* name : {MyRoleKeep::kFileName, MySetKeep::kFileName}) {
    if (std::filesystem::exists(std::filesystem::path(dir) / name, ec)) {
      std::fprintf(stderr, "vxtool save make: %s already holds %s; nothing was written\n", dir.c_str(), name);
      return 1;
    }
  }
  if (!vx::FileUtils::CreateDirectory(dir)) {
    std::fprintf(stderr, "vxtool save make: cannot create %s\n", dir.c_str());
    return 1;
  }
  vx::FileUtils::Get().SetWritablePath(dir);
  vx::LogSink::Get().SetConsole(false);

  // The settings record follows every coin change, as in the game, so it is built first.
  MySetKeep settings;
  settings.Create();
  MyRoleKeep profile;  // a first-run profile, saved at once
  if (coins >= 0) profile._AddMoney(coins - profile.GetMoney());
  if (!account.empty()) {
    profile.SetAccountID(account.c_str());
    profile.SetFacebookID(facebook.c_str());
  }
  if (settings.GetUnlockedStage() < stage) settings.UpdateStage(wanted->Level_OpenMoney);
  if (!settings.Refresh() || !profile.Refresh()) {
    std::fprintf(stderr, "vxtool save make: cannot write the save files in %s\n", dir.c_str());
    return 1;
  }
  const uint16_t unlocked = settings.GetUnlockedStage();
  std::printf("%s: a new %sprofile with %lld coins, stages unlocked up to %s\n", dir.c_str(),
              account.empty() ? "" : "linked ", static_cast<long long>(profile.GetMoney()),
              unlocked == MySetKeep::kAllUnlocked ? "the last" : std::to_string(unlocked).c_str());
  return 0;
}

}  // namespace vxtool
