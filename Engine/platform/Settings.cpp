// Settings: layered deployment values on RapidJSON.
#include "Engine/platform/Settings.h"

#include <rapidjson/document.h>
#include <rapidjson/writer.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <utility>

#include "Engine/assets/FileUtils.h"
#include "Engine/base/BoundedJson.h"
#include "Engine/base/Log.h"

// Fills one key-to-value map per layer and answers typed reads through Find, which walks the maps
// from the strongest layer down. The loaders clear the layer they are given before filling it, so
// a failed load leaves it empty instead of stale. JSON scalars and environment values are both
// reduced to text on the way in, and the getters convert that text anew at each read. The layers
// must be loaded before the getters and ApplyDataDir can see their values; until then a getter
// yields its fallback or an empty result.
extern char** environ;

namespace vx {

namespace {

constexpr const char* kEnvPrefix = "VX_";

// The defaults every run starts from, built in so that they cannot be lost with a folder: the
// same object as config/default-settings.json, which the reference server reads (a test keeps
// the two equal).
constexpr const char* kBuiltInDefaults = R"json({
  "network": false,
  "serverUrl": "",
  "caFile": "",
  "httpTimeoutMs": 15000,
  "contentMaxAssetBytes": 8388608,
  "contentMaxReleaseBytes": 67108864,
  "contentUpdateTries": 5,
  "contentRetryDelayMs": 2000,
  "storeUrl": "https://store.example.invalid/apps/vantorix",
  "inviteAppLink": "https://links.example.invalid/vantorix/invite",
  "invitePreviewUrl": "https://links.example.invalid/vantorix/invite-preview.png",
  "sharePictureBase": "https://links.example.invalid/vantorix/share/",
  "termsUrl": "",
  "homeLinks": [
    "https://vantorix.example.invalid/forum",
    "https://vantorix.example.invalid/news",
    "https://vantorix.example.invalid/support"
  ],
  "checkAddendFirst": 7919,
  "checkAddendSecond": 104729,
  "checkModulus": 1000003,
  "socialGraphUrl": "",
  "socialAppId": "vantorix-desktop",
  "socialLoginPermissions": ["public_profile", "user_friends"],
  "socialBrowser": [],
  "socialLoginSeconds": 300,
  "socialTestUser": "",
  "socialTestDecline": []
})json";

// An empty path stays empty, so it cannot turn into the root directory "/".
std::string WithSlash(std::string path) {
  if (!path.empty() && path.back() != '/') path += '/';
  return path;
}

// The cast to unsigned char is needed because std::tolower is undefined for negative char values,
// which bytes above 127 can be.
std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

bool ReadFile(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream buffer;
  buffer << in.rdbuf();
  out = buffer.str();
  // The input stream is judged, not the buffer: inserting an empty file sets the buffer's fail
  // bit, yet an empty file counts as read and yields an empty text.
  return !in.bad();
}

// Scalars keep their JSON spelling (true, 42, 0.5) or their string contents.
bool ScalarText(const rapidjson::Value& value, std::string& out) {
  if (value.IsString()) {
    out.assign(value.GetString(), value.GetStringLength());
    return true;
  }
  if (value.IsBool()) {
    out = value.GetBool() ? "true" : "false";
    return true;
  }
  // RapidJSON writes the number back as text: 15000 becomes "15000", which TryGetInt accepts,
  // while 0.5 becomes "0.5", which it rejects.
  if (value.IsNumber()) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    value.Accept(writer);
    out = buffer.GetString();
    return true;
  }
  // A null is stored as an empty text, not skipped, so the key counts as present and hides the
  // same key in weaker layers.
  if (value.IsNull()) {
    out.clear();
    return true;
  }
  return false;
}

}  // namespace

Settings& Settings::Get() {
  static Settings instance;
  return instance;
}

std::string Settings::BuiltInDefaults() {
  return kBuiltInDefaults;
}

// The override layer is not touched here, so values given through Set before this call survive it.
// The result of the player's file is dropped because that file is optional.
bool Settings::LoadStandard(const std::string& givenFile) {
  LoadText(kBuiltInDefaults, "built-in defaults", Layer::kDefaults);
  LoadFile(UserFilePath(), Layer::kUserFile, false);
  bool ok = true;
  if (givenFile.empty()) {
    // Without this, a second call with no file would keep the values of the file given to the
    // first.
    layers_[static_cast<int>(Layer::kGivenFile)].clear();
  } else {
    ok = LoadFile(givenFile, Layer::kGivenFile, true);
  }
  LoadEnvironment();
  return ok;
}

bool Settings::LoadFile(const std::string& path, Layer layer, bool required) {
  layers_[static_cast<int>(layer)].clear();
  std::string text;
  // An empty path counts as a missing file; UserFilePath returns one when it finds no
  // configuration directory.
  if (path.empty() || !ReadFile(path, text)) {
    if (required) EngineLog(LogPriority::kError, "Settings: cannot read \"%s\"", path.c_str());
    return false;
  }
  return LoadText(text, path, layer);
}

bool Settings::LoadText(const std::string& text, const std::string& origin, Layer layer) {
  Map& map = layers_[static_cast<int>(layer)];
  map.clear();
  rapidjson::Document doc;
  const rapidjson::ParseResult parsed = BoundedJson::Parse(doc, text);
  if (parsed.IsError()) {
    EngineLog(LogPriority::kError, "Settings: \"%s\" is not JSON (offset %zu: %s); its values are ignored",
              origin.c_str(), parsed.Offset(), BoundedJson::Describe(parsed).c_str());
    return false;
  }
  // This check must come before GetObject, which RapidJSON allows only on an object.
  if (!doc.IsObject()) {
    EngineLog(LogPriority::kError, "Settings: \"%s\" is not a JSON object; its values are ignored",
              origin.c_str());
    return false;
  }
  // A bad member costs only its own key and the load still returns true. When a key appears twice
  // in the text, the last usable value stays.
  for (const auto& member : std::as_const(doc).GetObject()) {
    const std::string key(member.name.GetString(), member.name.GetStringLength());
    Value value;
    if (member.value.IsArray()) {
      value.isList = true;
      bool ok = true;
      for (const auto& item : member.value.GetArray()) {
        std::string part;
        ok = ok && ScalarText(item, part);
        value.list.push_back(part);
      }
      // One nested item drops the whole key, not just the item: ["a", ["b"]] stores nothing, and
      // Find goes on to a weaker layer for that key.
      if (!ok) {
        EngineLog(LogPriority::kWarn, "Settings: \"%s\" in \"%s\" holds a nested value; ignored", key.c_str(),
                  origin.c_str());
        continue;
      }
    } else if (!ScalarText(member.value, value.text)) {
      EngineLog(LogPriority::kWarn, "Settings: \"%s\" in \"%s\" is an object; ignored", key.c_str(),
                origin.c_str());
      continue;
    }
    map[key] = std::move(value);
  }
  return true;
}

void Settings::LoadEnvironment() {
  Map& map = layers_[static_cast<int>(Layer::kEnvironment)];
  map.clear();
  for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
    const std::string pair(*entry);
    // The split is at the first equals sign, so a value may contain more of them:
    // VX_DATA_DIR=/tmp/a=b gives the key "dataDir" and the text "/tmp/a=b".
    const size_t equals = pair.find('=');
    if (equals == std::string::npos) continue;
    const std::string key = KeyOfEnvironmentName(pair.substr(0, equals));
    if (key.empty()) continue;
    map[key].text = pair.substr(equals + 1);
  }
}

void Settings::Set(const std::string& key, const std::string& value) {
  Value& stored = layers_[static_cast<int>(Layer::kOverride)][key];
  // The reset drops a list that LoadText may have put in this layer; with isList left true, the
  // getters would pass over the new text.
  stored = Value{};
  stored.text = value;
}

// This empties the built-in defaults and the overrides too, so getters yield their fallbacks until
// something is loaded again.
void Settings::Clear() {
  for (Map& map : layers_) map.clear();
}

// With contentUpdateTries at 5 in the defaults and "8" in the environment, the environment entry
// is met first and 8 is read. Lists are replaced whole, never merged. The pointer refers into a
// layer's map and must not be kept across a reload or Clear.
const Settings::Value* Settings::Find(const std::string& key) const {
  for (int layer = static_cast<int>(Layer::kCount) - 1; layer >= 0; --layer) {
    auto it = layers_[layer].find(key);
    if (it != layers_[layer].end()) return &it->second;
  }
  return nullptr;
}

bool Settings::Has(const std::string& key) const {
  return Find(key) != nullptr;
}

// The fallback serves only a missing key: a key stored with an empty text returns that empty text.
// A list answers with its first item.
std::string Settings::GetString(const std::string& key, const std::string& fallback) const {
  const Value* value = Find(key);
  if (value == nullptr) return fallback;
  if (value->isList) return value->list.empty() ? std::string() : value->list.front();
  return value->text;
}

bool Settings::TryGetInt(const std::string& key, int64_t& out) const {
  const Value* value = Find(key);
  if (value == nullptr || value->isList || value->text.empty()) return false;
  const std::string& text = value->text;
  char* end = nullptr;
  errno = 0;
  const long long parsed = std::strtoll(text.c_str(), &end, 10);
  // strtoll skips leading white space and stops at the first foreign character, so " 5" needs the
  // isspace test and "12ms" the end test. A number beyond 64 bits sets errno. On failure `out` is
  // left as it was.
  if (errno != 0 || end == nullptr || *end != '\0' || std::isspace(static_cast<unsigned char>(text[0])))
    return false;
  out = parsed;
  return true;
}

int64_t Settings::GetInt(const std::string& key, int64_t fallback) const {
  // A missing key falls back silently; only a value that is present but unreadable, an empty one
  // included, reaches the warning.
  if (!Has(key)) return fallback;
  int64_t value = 0;
  if (TryGetInt(key, value)) return value;
  EngineLog(LogPriority::kWarn, "Settings: \"%s\" is not a whole number; using %lld", key.c_str(),
            static_cast<long long>(fallback));
  return fallback;
}

bool Settings::GetBool(const std::string& key, bool fallback) const {
  const Value* value = Find(key);
  if (value == nullptr) return fallback;
  // The "?" matches no accepted word, which sends a list to the warning and the fallback.
  const std::string text = value->isList ? std::string("?") : Lower(value->text);
  if (text == "true" || text == "1" || text == "yes" || text == "on") return true;
  if (text == "false" || text == "0" || text == "no" || text == "off") return false;
  EngineLog(LogPriority::kWarn, "Settings: \"%s\" is not true or false; using %s", key.c_str(),
            fallback ? "true" : "false");
  return fallback;
}

std::vector<std::string> Settings::GetStringList(const std::string& key) const {
  const Value* value = Find(key);
  if (value == nullptr) return {};
  if (value->isList) return value->list;
  std::vector<std::string> parts;
  // An empty text means an empty list, so an empty VX_HOME_LINKS removes the default links.
  // Without this return the loop would yield one empty item.
  if (value->text.empty()) return parts;
  size_t start = 0;
  while (true) {
    const size_t bar = value->text.find('|', start);
    // Empty parts are kept: "a||b" gives "a", "" and "b", and "a|" gives "a" and "".
    parts.push_back(value->text.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
    if (bar == std::string::npos) break;
    start = bar + 1;
  }
  return parts;
}

std::string Settings::EnvironmentName(const std::string& key) {
  std::string name = kEnvPrefix;
  for (char c : key) {
    if (std::isupper(static_cast<unsigned char>(c))) {
      name += '_';
      name += c;
    } else {
      name += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
  }
  return name;
}

std::string Settings::KeyOfEnvironmentName(const std::string& name) {
  const std::string prefix = kEnvPrefix;
  if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) return {};
  std::string key;
  bool upperNext = false;
  for (size_t i = prefix.size(); i < name.size(); ++i) {
    const char c = name[i];
    if (c == '_') {
      // An underscore raises the next letter only once the key has begun, so SERVER_URL after the
      // prefix becomes "serverUrl". Repeated underscores act as one.
      upperNext = !key.empty();
      continue;
    }
    const unsigned char u = static_cast<unsigned char>(c);
    key += static_cast<char>(upperNext ? std::toupper(u) : std::tolower(u));
    upperNext = false;
  }
  return key;
}

std::string Settings::DefaultDataDir() {
  // A variable that is set but empty is treated as unset, here and in UserFilePath.
  if (const char* data = std::getenv("XDG_DATA_HOME"); data != nullptr && *data != '\0')
    return WithSlash(data) + "vantorix/";
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0')
    return WithSlash(home) + ".local/share/vantorix/";
  return "./vantorix-data/";
}

std::string Settings::UserFilePath() {
  if (const char* config = std::getenv("XDG_CONFIG_HOME"); config != nullptr && *config != '\0')
    return WithSlash(config) + "vantorix/settings.json";
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0')
    return WithSlash(home) + ".config/vantorix/settings.json";
  return {};
}

bool Settings::ApplyDataDir(const std::string& dir) {
  std::string chosen = dir.empty() ? GetString("dataDir") : dir;
  // An empty "dataDir" setting also ends up here, as GetString returns an empty text for it.
  if (chosen.empty()) chosen = DefaultDataDir();
  if (!FileUtils::CreateDirectory(chosen)) {
    EngineLog(LogPriority::kError, "Settings: cannot create the data directory \"%s\"", chosen.c_str());
    return false;
  }
  // The path is switched only after the directory exists, so a failure leaves the earlier writable
  // path in force.
  FileUtils::Get().SetWritablePath(chosen);
  return true;
}

}  // namespace vx
