// Fuzz target of the settings: the first byte chooses how the rest is read:
//   0: as a settings file (the player's or the one given with --settings);
//   1: as lines "NAME=value", each name read as a VX_* environment variable's and the value
//      set as a command-line override would be.
// The keys the game reads, and every key named, then go through every typed getter.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/base/Log.h"
#include "Engine/platform/Settings.h"

namespace {

constexpr const char* kKeys[] = {"serverUrl",    "network", "httpTimeoutMs",
                                 "checkModulus", "dataDir", "storeLinks"};

void ReadEvery(const vx::Settings& settings, const std::string& key) {
  int64_t number = 0;
  settings.TryGetInt(key, number);
  settings.GetInt(key, -1);
  settings.GetBool(key, true);
  settings.GetString(key, "fallback");
  settings.GetStringList(key);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  vx::LogSink::Get().SetConsole(false);
  if (size == 0) return 0;
  vx::Settings settings;
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  std::vector<std::string> keys(std::begin(kKeys), std::end(kKeys));
  if (data[0] % 2 == 0) {
    settings.LoadText(text, "fuzz", vx::Settings::Layer::kGivenFile);
  } else {
    std::string_view rest(text);
    while (!rest.empty()) {
      const std::string_view line = rest.substr(0, rest.find('\n'));
      rest.remove_prefix(std::min(rest.size(), line.size() + 1));
      const size_t equals = line.find('=');
      if (equals == std::string_view::npos) continue;
      const std::string key = vx::Settings::KeyOfEnvironmentName(std::string(line.substr(0, equals)));
      if (key.empty()) continue;
      vx::Settings::EnvironmentName(key);
      settings.Set(key, std::string(line.substr(equals + 1)));
      keys.push_back(key);
    }
  }
  for (const std::string& key : keys) ReadEvery(settings, key);
  return 0;
}
