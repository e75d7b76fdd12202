// The checks of the game's plain tables: stages, skills, player levels, achievements,
// missions, maintenance windows, texts, notices and sounds.
#include <cstdint>
#include <filesystem>

#include "Base/MyFormat.h"
#include "Base/MySingleton.h"
#include "Data/ContentNeeds.h"
#include "Data/MyAchieveDataMgr.h"
#include "Data/MyAudioDataMgr.h"
#include "Data/MyLevelDataMgr.h"
#include "Data/MyMaintainDataMgr.h"
#include "Data/MyMissionDataMgr.h"
#include "Data/MyMsgDataMgr.h"
#include "Data/MyNotifyDataMgr.h"
#include "Data/MyRoleDataMgr.h"
#include "Data/MySkillDataMgr.h"
#include "Data/MyStageDataMgr.h"
#include "contentlint/Checks.h"

namespace contentlint {

namespace {

// The names must match the JSON keys exactly, case included. The kind sets which values pass the
// raw check, so a member's kind has to follow the width of the row's field: kU8 reports a
// Level_Players of 300, kU16 would let it through.
constexpr Field kStageFields[] = {
    {"LevelID", Kind::kU16},          {"LevelName", Kind::kText},       {"Level_OpenMoney", Kind::kI64},
    {"Level_Cost", Kind::kI64},       {"Level_QuestionNB", Kind::kU8},  {"Level_Players", Kind::kU8},
    {"Level_Time", Kind::kNumber},    {"Level_WinExp", Kind::kI32},     {"Level_LoseExp", Kind::kI32},
    {"Level_Speed_L", Kind::kNumber}, {"Level_Speed_M", Kind::kNumber}, {"Level_Hits_L", Kind::kU8},
    {"Level_Hits_M", Kind::kU8}};
constexpr Field kSkillFields[] = {{"Skill_Title", Kind::kText}, {"Skill_Exp", Kind::kText},
                                  {"Skill_Kind", Kind::kU8},    {"Skill_Lv", Kind::kU8},
                                  {"Skill_Type", Kind::kI32},   {"Skill_OpenLv", Kind::kU16},
                                  {"Skill_GCoin", Kind::kI64},  {"Skill_MCoin", Kind::kI32}};
constexpr Field kLevelFields[] = {{"PlayersLv", Kind::kU16},
                                  {"PlayersLvExp", Kind::kI32},
                                  {"PlayersType1", Kind::kU16},
                                  {"PlayersType2", Kind::kU16},
                                  {"PlayersType3", Kind::kU16}};
constexpr Field kAchieveFields[] = {
    {"Achievement_Unlock", Kind::kText}, {"Achievement_Kind", Kind::kI32}, {"Achievement_Lv", Kind::kU8},
    {"AchievementType", Kind::kI64},     {"RoleID", Kind::kU16},           {"SkillKindLv", Kind::kU16}};
// EventAwards is the one nested member in these tables; its shape is checked by HasKind, its
// meaning by CheckMissions.
constexpr Field kMissionFields[] = {{"EventType", Kind::kI32},     {"EventStart", Kind::kI32},
                                    {"EventEnd", Kind::kI32},      {"EventID", Kind::kText},
                                    {"EventExp", Kind::kText},     {"EventName", Kind::kText},
                                    {"EventAwards", Kind::kAwards}};
constexpr Field kMaintainFields[] = {{"MaintainSTTime", Kind::kI32}, {"MaintainEDTime", Kind::kI32}};
constexpr Field kMsgFields[] = {{"MsgID", Kind::kU16}, {"MsgContent", Kind::kText}};
constexpr Field kNotifyFields[] = {{"NotifyType", Kind::kI32},
                                   {"NotifyShowType", Kind::kI32},
                                   {"Title", Kind::kText},
                                   {"Description", Kind::kText}};
// kFlag expects a number, so a JSON true or false in AUDIO_BG or AUDIO_GAME is reported as
// mistyped.
constexpr Field kAudioFields[] = {{"AUDIO_INDEX", Kind::kU16},
                                  {"AUDIO_BG", Kind::kFlag},
                                  {"AUDIO_GAME", Kind::kFlag},
                                  {"AUDIO_PATH", Kind::kText}};

// Takes a YYYYMMDDHH decimal apart from the right. 2024133105 gives hour 5, day 31 and month 13,
// so it fails on the month. The lower bound also turns away zero, negative numbers and values with
// too few digits.
bool IsTime(int32_t value) {
  const int32_t hour = value % 100;
  const int32_t day = value / 100 % 100;
  const int32_t month = value / 10000 % 100;
  return value >= 1970010100 && hour <= 23 && day >= 1 && day <= 31 && month >= 1 && month <= 12;
}

// False both when Signature cannot read the text and when the conversions it finds differ from the
// expected ones, so callers report the two cases alike.
bool SignatureIs(const std::string& text, const char* expected) {
  std::string signature;
  return MyFormat::Signature(text.c_str(), signature) && signature == expected;
}

}  // namespace

// Works in two passes, like most checks here: CheckTable looks at the raw rows and repeated keys,
// then the loop looks at the rows as the manager holds them. A repeated key is therefore reported
// by the first pass, and the second sees one row for each id.
void CheckStages(Findings& out) {
  const char* path = MyStageDataMgr::kPath;
  CheckTable<StageData>(
      path, kStageFields, [](const StageData& row) { return row.LevelID; },
      [](const StageData& row) { return Text("LevelID %u", row.LevelID); }, out);
  // The loop relies on GetRows handing out ids in rising order. With stages 1, 2 and 4, expected
  // is 3 when 4 arrives, which gives one finding; it then becomes 5, so a single gap is not
  // reported again for the stages after it. Starting at 1 also reports a table that begins with a
  // later stage.
  uint16_t expected = 1;
  int64_t previousPrice = 0;
  for (const auto& [id, stage] : MySingleton<MyStageDataMgr>::GetInstance()->GetRows()) {
    if (id != expected)
      out.Add("%s: stage %u follows stage %u; stages unlock only without gaps", path, id, expected - 1);
    expected = static_cast<uint16_t>(id + 1);
    if (stage->Level_Players < 2 || stage->Level_Players > 4) {
      out.Add("%s: stage %u has %u participants; a match has 2 to 4", path, id, stage->Level_Players);
    }
    if (stage->Level_QuestionNB == 0) out.Add("%s: stage %u asks no statements", path, id);
    if (stage->Level_Time <= 0) out.Add("%s: stage %u gives no time to answer", path, id);
    if (stage->Level_Speed_M < 0)
      out.Add("%s: stage %u: \"Level_Speed_M\" is below \"Level_Speed_L\"", path, id);
    // The sum is tested as the upper end of the hit rate: 60 and 50 reach 110 and are reported, 60
    // and 40 pass. Both fields are unsigned bytes, so the lower end needs no test, and the
    // addition is done in int and cannot wrap.
    if (stage->Level_Hits_L > 100 || stage->Level_Hits_L + stage->Level_Hits_M > 100) {
      out.Add("%s: stage %u: opponents' hit rates go outside 0..100 percent", path, id);
    }
    // Equal prices pass; a drop is reported. As previousPrice starts at 0, a negative price on the
    // first stage is reported too.
    if (stage->Level_OpenMoney < previousPrice) {
      out.Add("%s: stage %u opens for fewer coins than the stage before it", path, id);
    }
    previousPrice = stage->Level_OpenMoney;
  }
}

void CheckSkills(Findings& out) {
  const char* path = MySkillDataMgr::kPath;
  CheckTable<SkillData>(
      path, kSkillFields, [](const SkillData& row) { return row.Key(); },
      [](const SkillData& row) { return Text("kind %u level %u", row.Skill_Kind, row.Skill_Lv); }, out);
  const MySkillDataMgr* skills = MySingleton<MySkillDataMgr>::GetInstance();
  for (const auto& [key, skill] : skills->GetRows()) {
    // The key packs the kind into the high byte and the level into the low byte: kind 6 level 3 is
    // 6 * 256 + 3 = 1539, and the shift and mask here give 6 and 3 back. Neighbouring levels of a
    // kind are thus neighbouring keys, which the lookups below use.
    const int kind = key >> 8;
    const int level = key & 0xFF;
    if (kind < 1 || kind > 6) out.Add("%s: kind %d level %d: skill kinds are 1 to 6", path, kind, level);
    if (level == 0) out.Add("%s: kind %d has a level 0; levels start at 1", path, kind);
    // A missing row is recognised by a Key() of 0 on what GetData returns, not by a null pointer.
    // The level > 1 guard keeps level 1, which has no level before it, out of this lookup.
    if (level > 1 && skills->GetData(static_cast<uint16_t>(key - 1))->Key() == 0) {
      out.Add("%s: kind %d level %d follows no level %d", path, kind, level, level - 1);
    }
    // Skill_GCoin must agree with the place in the chain: -1 on the last level, zero or more on a
    // level that has a next one. Adding a level therefore also means giving the former last level
    // a price.
    const bool last = skills->GetData(static_cast<uint16_t>(key + 1))->Key() == 0;
    if (last && skill->Skill_GCoin != -1) {
      out.Add("%s: kind %d level %d is the last level but its \"Skill_GCoin\" is not -1", path, kind, level);
    }
    if (!last && skill->Skill_GCoin < 0) {
      out.Add("%s: kind %d level %d has a next level but \"Skill_GCoin\" %lld", path, kind, level,
              static_cast<long long>(skill->Skill_GCoin));
    }
    if (kind == 6 && skill->Skill_Type < 1) {
      out.Add("%s: kind 6 level %d has a farm interval of %d; it must be at least 1 second", path, level,
              skill->Skill_Type);
    }
  }
  // The loop above sees just the kinds that have rows, so a kind with no rows at all is found
  // here, by asking for level 1 of each of the six.
  for (uint8_t kind = 1; kind <= 6; ++kind) {
    if (skills->GetData(SkillData::KeyOf(kind, 1))->Key() == 0) {
      out.Add("%s: skill kind %u has no level 1, the level every player starts with", path, kind);
    }
  }
}

void CheckLevels(Findings& out) {
  const char* path = MyLevelDataMgr::kPath;
  CheckTable<LevelData>(
      path, kLevelFields, [](const LevelData& row) { return row.PlayersLv; },
      [](const LevelData& row) { return Text("PlayersLv %u", row.PlayersLv); }, out);
  const auto& rows = MySingleton<MyLevelDataMgr>::GetInstance()->GetRows();
  // An empty table needs its own finding, since the loop below would pass over it without a word.
  if (rows.empty()) out.Add("%s: there are no player levels", path);
  uint16_t expected = 1;
  // Starting at INT64_MIN lets the first level have any 32-bit bound. From then on the bounds must
  // rise strictly: 100 followed by 100 is reported just like 100 followed by 90.
  int64_t previousBound = INT64_MIN;
  for (const auto& [level, row] : rows) {
    if (level != expected) out.Add("%s: level %u follows level %u", path, level, expected - 1);
    expected = static_cast<uint16_t>(level + 1);
    if (row->PlayersLvExp <= previousBound) {
      out.Add("%s: level %u's \"PlayersLvExp\" does not rise above the level before it", path, level);
    }
    previousBound = row->PlayersLvExp;
  }
}

void CheckAchievements(Findings& out) {
  const char* path = MyAchieveDataMgr::kPath;
  CheckTable<AchieveData>(
      path, kAchieveFields, [](const AchieveData& row) { return row.Key(); },
      [](const AchieveData& row) {
        return Text("kind %d step %u", row.Achievement_Kind, row.Achievement_Lv);
      },
      out);
  // Achievements refer to two other tables, so the role and skill managers are needed here to
  // resolve what a step grants.
  const MyAchieveDataMgr* achievements = MySingleton<MyAchieveDataMgr>::GetInstance();
  const MyRoleDataMgr* roles = MySingleton<MyRoleDataMgr>::GetInstance();
  const MySkillDataMgr* skills = MySingleton<MySkillDataMgr>::GetInstance();
  for (const auto& [key, step] : achievements->GetRows()) {
    const int kind = key >> 8;
    const int level = key & 0xFF;
    // The range test reads the row's own 32-bit Achievement_Kind instead of the kind unpacked from
    // the key, so the finding prints the number as the row holds it.
    if (step->Achievement_Kind < 1 || step->Achievement_Kind > 7) {
      out.Add("%s: kind %d step %d: achievement kinds are 1 to 7", path, step->Achievement_Kind, level);
    }
    if (level == 0) out.Add("%s: kind %d has a step 0; steps start at 1", path, kind);
    // Targets are compared just when the previous step exists, so a gap gives one finding and not
    // a second one about a target of 0. Equal targets are reported, as each step must ask for more
    // than the one before.
    if (level > 1) {
      const AchieveData* previous = achievements->GetData(static_cast<uint16_t>(key - 1));
      if (previous->Key() == 0) {
        out.Add("%s: kind %d step %d follows no step %d", path, kind, level, level - 1);
      } else if (previous->AchievementType >= step->AchievementType) {
        out.Add("%s: kind %d step %d's target does not rise above step %d's", path, kind, level, level - 1);
      }
    }
    // A RoleID of 0 means that the step grants no role, and SkillKindLv works the same way, so
    // zeros are skipped and not looked up.
    if (step->RoleID != 0 && roles->GetData(step->RoleID)->RoleID == 0) {
      out.Add("%s: kind %d step %d grants the missing role %u", path, kind, level, step->RoleID);
    }
    // SkillKindLv is used directly as a key of the skill table: 515 is 2 * 256 + 3 and asks for
    // kind 2 level 3.
    if (step->SkillKindLv != 0 && skills->GetData(step->SkillKindLv)->Key() == 0) {
      out.Add("%s: kind %d step %d grants the missing skill level %u", path, kind, level, step->SkillKindLv);
    }
  }
  // Finds kinds without any rows, which the loop above cannot notice. Step 1 of kind 7 has the key
  // 7 * 256 + 1 = 1793.
  for (int kind = 1; kind <= 7; ++kind) {
    if (achievements->GetData(static_cast<uint16_t>(kind * 256 + 1))->Key() == 0) {
      out.Add("%s: achievement kind %d has no step 1", path, kind);
    }
  }
}

void CheckMissions(Findings& out) {
  const char* path = MyMissionDataMgr::kPath;
  CheckTable<MissionData>(
      path, kMissionFields, [](const MissionData& row) { return row.EventID; },
      [](const MissionData& row) { return Text("EventID \"%s\"", row.EventID.c_str()); }, out);
  const MyRoleDataMgr* roles = MySingleton<MyRoleDataMgr>::GetInstance();
  for (const auto& [id, mission] : MySingleton<MyMissionDataMgr>::GetInstance()->GetRows()) {
    const char* name = id.c_str();
    if (id.empty()) out.Add("%s: a mission has an empty \"EventID\"", path);
    if (mission->EventType < 1 || mission->EventType > 7) {
      out.Add("%s: mission \"%s\" watches counter %d; counters are 1 to 7", path, name, mission->EventType);
    }
    // Comparing the two numbers compares the times, because the year stands in the highest digits
    // and the hour in the lowest. A window whose start equals its end passes.
    if (!IsTime(mission->EventStart) || !IsTime(mission->EventEnd) ||
        mission->EventStart > mission->EventEnd) {
      out.Add("%s: mission \"%s\" has no valid YYYYMMDDHH window", path, name);
    }
    if (mission->EventAwards.empty()) out.Add("%s: mission \"%s\" pays nothing", path, name);
    // Declared inside the mission loop so that each mission's targets start afresh; the first
    // award may have any target above INT64_MIN.
    int64_t previous = INT64_MIN;
    for (const MissionData::Award& award : mission->EventAwards) {
      if (award.Target <= previous) {
        out.Add("%s: mission \"%s\": award target %lld does not rise above the one before it", path, name,
                static_cast<long long>(award.Target));
      }
      previous = award.Target;
      // The order of the branches matters. For kind 3 the amount is a role id, and its range is
      // tested before the cast to 16 bits: 65537 would otherwise become 1 and pass as role 1. An
      // unknown kind stops at the first branch, so its amount is not judged. The last branch wants
      // positive amounts and caps diamonds at INT32_MAX: 3000000000 is reported for kind 2 but
      // passes for kind 1.
      if (award.Kind < 1 || award.Kind > 3) {
        out.Add("%s: mission \"%s\": reward kind %d; kinds are 1 coins, 2 diamonds, 3 a role", path, name,
                award.Kind);
      } else if (award.Kind == 3 && (award.Amount < 1 || award.Amount > 65535 ||
                                     roles->GetData(static_cast<uint16_t>(award.Amount))->RoleID == 0)) {
        out.Add("%s: mission \"%s\" grants the missing role %lld", path, name,
                static_cast<long long>(award.Amount));
      } else if (award.Amount <= 0 || (award.Kind == 2 && award.Amount > INT32_MAX)) {
        out.Add("%s: mission \"%s\" pays %lld, which the game does not credit", path, name,
                static_cast<long long>(award.Amount));
      }
    }
  }
}

void CheckMaintenance(Findings& out) {
  const char* path = MyMaintainDataMgr::kPath;
  // Calls CheckMembers alone instead of CheckTable: the rows are identified by their position, so
  // there is no key that could repeat.
  CheckMembers(path, kMaintainFields, out);
  const auto& rows = MySingleton<MyMaintainDataMgr>::GetInstance()->GetRows();
  if (rows.empty()) out.Add("%s: there is no row 0, which the home screen reads", path);
  for (const auto& [position, window] : rows) {
    // A start of zero or less counts as no window set and is left out of the date test, whatever
    // the end says. A start that is missing or mistyped also reads as 0, but CheckMembers has
    // reported it by then.
    if (window->MaintainSTTime <= 0) continue;
    if (!IsTime(window->MaintainSTTime) || !IsTime(window->MaintainEDTime) ||
        window->MaintainSTTime > window->MaintainEDTime) {
      out.Add("%s[%u]: not a valid YYYYMMDDHH window", path, position);
    }
  }
}

void CheckTexts(Findings& out) {
  const char* path = MyMsgDataMgr::kPath;
  CheckTable<MsgData>(
      path, kMsgFields, [](const MsgData& row) { return row.MsgID; },
      [](const MsgData& row) { return Text("MsgID %u", row.MsgID); }, out);
  const MyMsgDataMgr* texts = MySingleton<MyMsgDataMgr>::GetInstance();
  // Goes from the needs to the table, not the other way round: each text listed by ContentNeeds
  // must exist and take the listed conversions, while texts that are not listed get the raw and
  // key checks alone. Adding a need there extends this check without a change here.
  for (const ContentNeeds::Message& need : ContentNeeds::Messages()) {
    const MsgData* row = texts->GetData(need.id);
    // A MsgID of 0 marks a text the table lacks. Its signature is not compared, which keeps a
    // missing text to one finding.
    if (row->MsgID == 0) {
      out.Add("%s: text %u is missing (%s)", path, need.id, need.use);
    } else if (!SignatureIs(row->MsgContent, need.signature)) {
      out.Add("%s: text %u \"%s\" must take the conversions \"%s\" (%s)", path, need.id,
              row->MsgContent.c_str(), need.signature, need.use);
    }
  }
}

void CheckNotices(Findings& out) {
  const char* path = MyNotifyDataMgr::kPath;
  CheckTable<NotifyData>(
      path, kNotifyFields, [](const NotifyData& row) { return row.NotifyType; },
      [](const NotifyData& row) { return Text("NotifyType %d", row.NotifyType); }, out);
  MyNotifyDataMgr* notices = MySingleton<MyNotifyDataMgr>::GetInstance();
  // Layouts are checked for every notice in the table, needed or not; the second loop then covers
  // the notices that ContentNeeds lists.
  for (const auto& [type, row] : notices->GetRows()) {
    if (row->NotifyShowType < 1 || row->NotifyShowType > 4) {
      out.Add("%s: notice %d has button layout %d; layouts are 1 to 4", path, type, row->NotifyShowType);
    }
  }
  for (const ContentNeeds::Notice& need : ContentNeeds::Notices()) {
    const NotifyData* row = notices->GetData(need.type);
    if (row->NotifyType == 0) {
      out.Add("%s: notice %d is missing (%s)", path, need.type, need.use);
      // Without this the title and text of the missing notice would be compared as well and could
      // add findings about a row that does not exist.
      continue;
    }
    // Title and description have signatures of their own and are tested separately, so one notice
    // can give two findings here.
    if (!SignatureIs(row->Title, need.title)) {
      out.Add("%s: notice %d's title \"%s\" must take the conversions \"%s\" (%s)", path, need.type,
              row->Title.c_str(), need.title, need.use);
    }
    if (!SignatureIs(row->Description, need.description)) {
      out.Add("%s: notice %d's text \"%s\" must take the conversions \"%s\" (%s)", path, need.type,
              row->Description.c_str(), need.description, need.use);
    }
  }
}

void CheckSounds(const std::string& root, Findings& out) {
  const char* path = MyAudioDataMgr::kPath;
  CheckTable<AudioData>(
      path, kAudioFields, [](const AudioData& row) { return row.AUDIO_INDEX; },
      [](const AudioData& row) { return Text("AUDIO_INDEX %u", row.AUDIO_INDEX); }, out);
  const MyAudioDataMgr* sounds = MySingleton<MyAudioDataMgr>::GetInstance();
  for (const ContentNeeds::Sound& need : ContentNeeds::Sounds()) {
    const AudioData* row = sounds->GetData(need.number);
    if (row->AUDIO_INDEX == 0) {
      out.Add("%s: sound %u is missing (%s)", path, need.number, need.use);
    } else if (row->AUDIO_BG != need.music) {
      out.Add("%s: sound %u is played as %s but marked as %s", path, need.number,
              need.music ? "music" : "an effect", row->AUDIO_BG ? "music" : "an effect");
    }
  }
  // Content without a Sound folder skips the file test, which would otherwise report each row. The
  // checks of the table above have run by then.
  if (!std::filesystem::is_directory(root + "/Sound")) return;
  for (const auto& [number, row] : sounds->GetRows()) {
    // AUDIO_PATH is taken from the content root, not from the Sound folder. Every row is tested,
    // including sounds that ContentNeeds does not list, and a directory of that name does not
    // count as the file.
    if (!std::filesystem::is_regular_file(root + "/" + row->AUDIO_PATH)) {
      out.Add("%s: sound %u names the missing file \"%s\"", path, number, row->AUDIO_PATH.c_str());
    }
  }
}

}  // namespace contentlint
