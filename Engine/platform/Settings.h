// Settings: the deployment values of one run (server endpoint, links, check constants, network
// switch, ...). Values come in layers — the defaults built into the program, the player's file, a
// file named on the command line, VX_* environment variables, single overrides set by the entry
// point — and a later layer wins over an earlier one, key by key. Also decides the
// writable directory. Every value is kept as text (a list for JSON arrays) and converted by
// the typed getters, so a value given on the command line or in the environment reads the
// same as one from a file.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace vx {

class Settings {
 public:
  // In ascending precedence.
  enum class Layer : int { kDefaults = 0, kUserFile, kGivenFile, kEnvironment, kOverride, kCount };

  static Settings& Get();
  Settings() = default;

  // The usual start-up: the built-in defaults, then the player's
  // `$XDG_CONFIG_HOME/vantorix/settings.json` (or `~/.config/vantorix/settings.json`), then
  // `givenFile` when not empty, then the environment. False when the given file could not be
  // read or parsed (the other layers are loaded all the same). Nothing is read beside the
  // content folder, so a copied content folder starts with every default.
  bool LoadStandard(const std::string& givenFile = "");
  // The text of the built-in defaults: a JSON object with every key the game reads.
  static std::string BuiltInDefaults();

  // Replaces one layer with the members of a JSON object file. A missing file leaves the
  // layer empty and returns false quietly unless `required`; a file that is not a JSON
  // object is logged, leaves the layer empty and returns false.
  bool LoadFile(const std::string& path, Layer layer, bool required = true);
  // Same from text; `origin` names the text in log lines.
  bool LoadText(const std::string& text, const std::string& origin, Layer layer);
  // Replaces the environment layer with every VX_NAME_PARTS variable as key "nameParts".
  void LoadEnvironment();
  // A command-line override; the strongest layer.
  void Set(const std::string& key, const std::string& value);
  void Clear();

  bool Has(const std::string& key) const;
  std::string GetString(const std::string& key, const std::string& fallback = "") const;
  // Whole decimal numbers only; anything else logs once per call and yields the fallback.
  int64_t GetInt(const std::string& key, int64_t fallback = 0) const;
  // The same read without the log line: false when the key is missing or not a whole number.
  bool TryGetInt(const std::string& key, int64_t& out) const;
  // true/false, 1/0, yes/no, on/off (any case); anything else logs and yields the fallback.
  bool GetBool(const std::string& key, bool fallback = false) const;
  // A JSON array of strings; a text value (environment, command line) is split on '|'.
  std::vector<std::string> GetStringList(const std::string& key) const;

  // "serverUrl" <-> "VX_SERVER_URL".
  static std::string EnvironmentName(const std::string& key);
  static std::string KeyOfEnvironmentName(const std::string& name);

  // The writable directory: `dir`, else the "dataDir" setting, else `$XDG_DATA_HOME/vantorix/`
  // (or `~/.local/share/vantorix/`). Creates it and makes it the file utilities' writable
  // path; false (and a log line) when it cannot be created.
  bool ApplyDataDir(const std::string& dir = "");
  static std::string DefaultDataDir();
  static std::string UserFilePath();

 private:
  struct Value {
    std::string text;
    std::vector<std::string> list;
    bool isList = false;
  };
  using Map = std::map<std::string, Value>;

  const Value* Find(const std::string& key) const;

  Map layers_[static_cast<int>(Layer::kCount)];
};

}  // namespace vx
