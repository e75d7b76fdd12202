// "vxtool save dump FILE": the decoded profile (with the wire names of the profile reply) or
// settings as one JSON object. A file the game would not accept is reported and exits 1.
#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

#include <cstdio>

#include "Engine/base/Log.h"
#include "Keep/ExtraKeep.h"
#include "Keep/MyRoleKeep.h"
#include "Keep/MySetKeep.h"
#include "Keep/RoleOwnKeep.h"
#include "Keep/SkillKeep.h"
#include "SaveFileView.h"
#include "VxTool.h"

namespace vxtool {

namespace {

using Writer = rapidjson::PrettyWriter<rapidjson::StringBuffer>;

// Prints one save file as a JSON object on standard output. SaveDumpCommand lets SaveFileView read
// and judge the file, stops with an exit code if it could not be read or was refused, and
// otherwise hands the decoded record to WriteProfile or WriteSettings. Both fill an indented
// writer over one string buffer, which is printed only once the object is complete. Strings go
// through Text, which passes their length, so a zero byte inside a value is escaped and does not
// end it.
void Text(Writer& out, const char* key, const std::string& value) {
  out.Key(key);
  out.String(value.data(), static_cast<rapidjson::SizeType>(value.size()));
}

void WriteProfile(Writer& out, MyRoleKeep& role) {
  const PlayerBaseInfo& base = role.GetBaseInfo();
  SkillKeep& skills = role.GetSkillKeep();
  ExtraKeep& extra = role.GetExtraKeep();
  // Runs before anything is written, because Extra further down is taken from this record's
  // GetText.
  extra.UpdateJson();
  out.StartObject();
  Text(out, "ObjID", role.GetAccountID());
  Text(out, "FBObjID", role.GetFacebookID());
  Text(out, "FBID", role.GetFacebookToken());
  Text(out, "Name", role.GetName());
  Text(out, "OwnRoles", role.GetRoleOwnKeep().GetFlags());
  out.Key("RoleID");
  out.Int(base.roleID_);
  // The skill data is paired with its own length instead of being read up to a terminator.
  Text(out, "Skill", std::string(skills.GetZipData(), static_cast<size_t>(skills.GetLength())));
  out.Key("EXP");
  out.Int(base.exp_);
  out.Key("Money");
  // Coins need the 64-bit call: "vxtool save make" can give up to 1000000000000, while Int stops
  // at 2147483647.
  out.Int64(base.money_);
  out.Key("Diamond");
  out.Int(base.diamond_);
  out.Key("AllGames");
  out.Int(base.allGames_);
  out.Key("WinGames");
  out.Int(base.winGames_);
  out.Key("AllQAs");
  out.Int(base.allQAs_);
  out.Key("WinQAs");
  out.Int(base.winQAs_);
  out.Key("WinMoney");
  out.Int64(base.winMoney_);
  out.Key("Friends");
  out.Int(base.friendNumber_);
  Text(out, "Extra", extra.GetText());
  out.Key("FarmTime");
  out.Int64(base.farmTime_);
  out.EndObject();
}

void WriteSettings(Writer& out, const MySetKeep& settings) {
  out.StartObject();
  out.Key("Stages");
  // MySetKeep::kAllUnlocked, the mark for every stage being open, appears here as its plain
  // number.
  out.Int(settings.GetUnlockedStage());
  out.Key("Music");
  out.Double(settings.GetMusicVolume());
  out.Key("Effect");
  out.Double(settings.GetEffectVolume());
  out.EndObject();
}

}  // namespace

int SaveDumpCommand(const Args& args) {
  if (args.size() != 1) {
    std::fprintf(stderr, "usage: vxtool save dump FILE\n");
    return 2;
  }
  vx::LogSink::Get().SetConsole(false);
  SaveFileView view;
  std::string error;
  if (!view.Open(args[0], error)) {
    std::fprintf(stderr, "vxtool save dump: %s: %s\n", args[0].c_str(), error.c_str());
    return 2;
  }
  // Open succeeds even for a refused file, so acceptance is a second test with its own exit code,
  // 1 instead of 2. When the status is kOk and the file is still refused, the container was
  // unpacked but the record inside was not taken, hence the message about a block.
  if (!view.accepted) {
    std::fprintf(stderr, "vxtool save dump: %s: the game would not load it (%s); see \"vxtool save check\"\n",
                 args[0].c_str(),
                 view.status != KeepFile::Status::kOk ? KeepFile::Describe(view.status)
                                                      : "a block runs past the payload");
    return 1;
  }
  rapidjson::StringBuffer buffer;
  Writer out(buffer);
  out.SetIndent(' ', 2);
  // Open creates just the record that matches kind, so the other pointer is null and must not be
  // dereferenced.
  if (view.kind == SaveFileView::Kind::kSettings) {
    WriteSettings(out, *view.settings);
  } else {
    WriteProfile(out, *view.profile);
  }
  std::printf("%s\n", buffer.GetString());
  return 0;
}

}  // namespace vxtool
