// Settings layers, typed reads, bad files and the writable directory.
#include "Engine/platform/Settings.h"

#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "Engine/assets/FileUtils.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

void Write(const std::string& path, const std::string& text) {
  // The temporary stream is closed at the end of the statement, so the whole text is in the file
  // before the caller loads it.
  std::ofstream(path, std::ios::binary) << text;
}

// Sets one environment variable for the scope.
class EnvVar {
 public:
  // setenv copies the value, so a temporary string's c_str() will do for it. The name is kept as a
  // pointer for the destructor and must outlive the object, as the literals used here do. The 1
  // replaces a value that is already set.
  EnvVar(const char* name, const char* value) : name_(name) { setenv(name, value, 1); }
  ~EnvVar() { unsetenv(name_); }

 private:
  const char* name_;
};

}  // namespace

// From weakest to strongest the layers are the defaults, the user file, the given file, the
// environment and values from Set. Each key is decided separately: the user file loses storeUrl
// and caFile to stronger layers but still supplies network.
TEST(Settings, LaterLayersWinKeyByKey) {
  TempDir dir;
  std::filesystem::create_directories(dir.File("content"));
  std::filesystem::create_directories(dir.File("xdg/vantorix"));
  Write(dir.File("xdg/vantorix/settings.json"), R"({"storeUrl":"user","caFile":"user","network":true})");
  Write(dir.File("given.json"), R"({"caFile":"given"})");
  // The user file is looked up as vantorix/settings.json below this directory, so both variables
  // must be set before LoadStandard reads them.
  EnvVar config("XDG_CONFIG_HOME", dir.File("xdg").c_str());
  EnvVar env("VX_SERVER_URL", "https://env.example/");

  vx::Settings settings;
  EXPECT_TRUE(settings.LoadStandard(dir.File("given.json")));
  settings.Set("storeUrl", "command-line");

  EXPECT_EQ(settings.GetString("serverUrl"), "https://env.example/");  // environment over defaults
  EXPECT_EQ(settings.GetString("storeUrl"), "command-line");           // override over user file
  EXPECT_EQ(settings.GetString("caFile"), "given");                    // given file over user file
  EXPECT_TRUE(settings.GetBool("network"));                            // user file over defaults
  EXPECT_EQ(settings.GetStringList("homeLinks").size(), 3u);           // the built-in defaults
  EXPECT_FALSE(settings.Has("missing"));
  EXPECT_EQ(settings.GetString("missing", "fallback"), "fallback");
}

// The defaults are part of the program: a content folder copied anywhere (and nothing beside it)
// still starts with every key, the check constants included, and they are the very values of
// the file the reference server reads.
TEST(Settings, DefaultsAreBuiltInAndAreTheShippedDefaultsFile) {
  TempDir dir;
  std::filesystem::create_directories(dir.File("copy/content"));
  // The folder does not exist, so no user file is found, and the settings of whoever runs the test
  // cannot change the result. Loading still succeeds without that file.
  EnvVar config("XDG_CONFIG_HOME", dir.File("none").c_str());
  vx::Settings settings;
  EXPECT_TRUE(settings.LoadStandard());
  for (const char* key : {"checkAddendFirst", "checkAddendSecond", "checkModulus"}) {
    int64_t value = 0;
    EXPECT_TRUE(settings.TryGetInt(key, value)) << key;
  }

  std::ifstream shipped(std::string(VX_SOURCE_DIR) + "/config/default-settings.json");
  // The extra parentheses keep this from being parsed as the declaration of a function named file.
  const std::string file((std::istreambuf_iterator<char>(shipped)), std::istreambuf_iterator<char>());
  rapidjson::Document fromFile;
  rapidjson::Document builtIn;
  fromFile.Parse(file.c_str());
  builtIn.Parse(vx::Settings::BuiltInDefaults().c_str());
  // If the shipped file cannot be opened, the text is empty, parsing fails and the document stays
  // null. The test stops here instead of reporting a misleading difference.
  ASSERT_TRUE(fromFile.IsObject());
  // RapidJSON compares objects member by member whatever their order, so layout and key order may
  // differ while names and values may not.
  EXPECT_TRUE(fromFile == builtIn) << "config/default-settings.json and the built-in defaults differ";
}

TEST(Settings, TypedReadsOfTextValues) {
  struct Case {
    const char* value;
    int64_t asInt;  // with fallback -7
    int asBool;     // -1: not a boolean, fallback false
  };
  // -7 doubles as the mark for "not an integer", so no case may use it as a real value.
  // -9000000000 does not fit in 32 bits and must still be read exactly; the twenty nines exceed
  // the 64-bit range and must give the fallback instead of a clamped number.
  const Case cases[] = {
      {"42", 42, -1},
      {"-9000000000", -9000000000LL, -1},
      {"1", 1, 1},
      {"0", 0, 0},
      {"true", -7, 1},
      {"OFF", -7, 0},
      {"yes", -7, 1},
      {"", -7, -1},
      {"12abc", -7, -1},
      {" 5", -7, -1},
      {"99999999999999999999", -7, -1},
  };
  for (const Case& c : cases) {
    vx::Settings settings;
    settings.Set("k", c.value);
    int64_t quiet = -7;
    LogCapture log;
    // A failed TryGetInt returns false and leaves its output alone, so quiet still holds the -7 it
    // started with.
    EXPECT_EQ(settings.TryGetInt("k", quiet), c.asInt != -7) << c.value;
    EXPECT_EQ(quiet, c.asInt) << c.value;
    EXPECT_TRUE(log.Lines().empty()) << c.value;  // only GetInt says a value is wrong
    EXPECT_EQ(settings.GetInt("k", -7), c.asInt) << c.value;
    // With false as the fallback, a value that is off and one that is no boolean both read as
    // false, so the 0 and -1 rows expect the same here.
    EXPECT_EQ(settings.GetBool("k", false), c.asBool == 1) << c.value;
  }
  vx::Settings settings;
  settings.Set("links", "https://a/|https://b/?x=1,2");
  // Only the bar separates entries; the comma inside the second address stays part of it.
  EXPECT_EQ(settings.GetStringList("links"), (std::vector<std::string>{"https://a/", "https://b/?x=1,2"}));
}

TEST(Settings, JsonScalarsReadLikeText) {
  vx::Settings settings;
  ASSERT_TRUE(settings.LoadText(R"({"n":7919,"b":true,"s":"x","f":0.5,"z":null})", "inline",
                                vx::Settings::Layer::kDefaults));
  EXPECT_EQ(settings.GetInt("n"), 7919);
  EXPECT_TRUE(settings.GetBool("b"));
  EXPECT_EQ(settings.GetString("s"), "x");
  // A number that is not an integer is read back as its text.
  EXPECT_EQ(settings.GetString("f"), "0.5");
  EXPECT_EQ(settings.GetString("z", "fallback"), "");
}

TEST(Settings, BadFilesAreLoggedAndIgnored) {
  struct Case {
    std::string text;
    const char* line;
  };
  // The deep case fails at a known place. The text before the brackets is 13 characters long and
  // its object is level 1, so 255 brackets reach level 256 and the next is one too deep: 13 + 256
  // = 269.
  const Case cases[] = {
      {"{\"serverUrl\": ", "is not JSON"},
      {"[1,2]", "is not a JSON object"},
      {"", "is not JSON"},
      {"{\"serverUrl\":" + std::string(200000, '['),
       "is not JSON (offset 269: nested deeper than 256 levels)"},
  };
  TempDir dir;
  for (const Case& c : cases) {
    Write(dir.File("bad.json"), c.text);
    vx::Settings settings;
    // A value set beforehand shows that a failed load leaves the existing settings as they were,
    // while serverUrl shows that nothing from the broken file gets in.
    settings.Set("keep", "1");
    LogCapture log;
    EXPECT_FALSE(settings.LoadFile(dir.File("bad.json"), vx::Settings::Layer::kGivenFile));
    EXPECT_TRUE(log.Contains(c.line)) << c.text.substr(0, 40);
    EXPECT_TRUE(settings.Has("keep"));
    EXPECT_FALSE(settings.Has("serverUrl"));
  }
  // An object value cannot be a setting; the rest of the file still counts.
  vx::Settings settings;
  LogCapture log;
  // Unlike a file that is not JSON, an unusable value does not fail the load. The object and the
  // nested list are left out, and "s" after them is still read.
  EXPECT_TRUE(
      settings.LoadText(R"({"o":{"a":1},"l":[[1]],"s":"ok"})", "inline", vx::Settings::Layer::kDefaults));
  EXPECT_FALSE(settings.Has("o"));
  EXPECT_FALSE(settings.Has("l"));
  EXPECT_EQ(settings.GetString("s"), "ok");
  EXPECT_TRUE(log.Contains("\"o\" in \"inline\" is an object"));
  // A named file that does not exist is an error; the optional layers are quiet.
  LogCapture missing;
  EXPECT_FALSE(settings.LoadFile(dir.File("none.json"), vx::Settings::Layer::kGivenFile));
  EXPECT_TRUE(missing.Contains("cannot read"));
}

TEST(Settings, EnvironmentNamesMapBothWays) {
  // Going to the environment, each capital gets an underscore before it and the rest is
  // upper-cased: caFile becomes CA_FILE behind the VX_ prefix. Going back, the letter after an
  // underscore becomes the capital again.
  const std::pair<const char*, const char*> names[] = {
      {"serverUrl", "VX_SERVER_URL"},
      {"checkAddendFirst", "VX_CHECK_ADDEND_FIRST"},
      {"network", "VX_NETWORK"},
      {"caFile", "VX_CA_FILE"},
  };
  for (const auto& [key, env] : names) {
    EXPECT_EQ(vx::Settings::EnvironmentName(key), env);
    EXPECT_EQ(vx::Settings::KeyOfEnvironmentName(env), key);
  }
  EXPECT_EQ(vx::Settings::KeyOfEnvironmentName("VX_"), "");
  EXPECT_EQ(vx::Settings::KeyOfEnvironmentName("HOME"), "");
}

TEST(Settings, DataDirIsCreatedAndBecomesTheWritablePath) {
  TempDir dir;
  // The writable path belongs to the process-wide FileUtils, so it is put back at the end. The
  // checks are EXPECTs because a fatal one would return early and skip that.
  const std::string saved = vx::FileUtils::Get().GetWritablePath();
  vx::Settings settings;
  // Neither "a" nor "b" exists yet, so the missing parent has to be created too. The path then
  // gains a closing slash.
  EXPECT_TRUE(settings.ApplyDataDir(dir.File("a/b")));
  EXPECT_TRUE(std::filesystem::is_directory(dir.File("a/b")));
  EXPECT_EQ(vx::FileUtils::Get().GetWritablePath(), dir.File("a/b/"));

  settings.Set("dataDir", dir.File("from-setting"));
  // Without an argument the directory comes from the dataDir setting.
  EXPECT_TRUE(settings.ApplyDataDir());
  EXPECT_EQ(vx::FileUtils::Get().GetWritablePath(), dir.File("from-setting/"));

  {
    EnvVar data("XDG_DATA_HOME", dir.File("xdg-data").c_str());
    EXPECT_EQ(vx::Settings::DefaultDataDir(), dir.File("xdg-data/vantorix/"));
  }
  // A plain file stands where a parent directory is needed, so "file/sub" cannot be created.
  Write(dir.File("file"), "x");
  LogCapture log;
  EXPECT_FALSE(settings.ApplyDataDir(dir.File("file/sub")));
  EXPECT_TRUE(log.Contains("cannot create the data directory"));
  vx::FileUtils::Get().SetWritablePath(saved);
}
