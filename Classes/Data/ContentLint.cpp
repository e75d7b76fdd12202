// The content checks. Each table is read twice through the game's code: once row by row with
// its raw members, to see what the game would silently read as 0 or drop (wrong types, values
// cut to their field, duplicate keys), and once through its manager, to check the tables as
// the game will see them.
#include "Data/ContentLint.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <span>
#include <string_view>

#include "Base/MyFormat.h"
#include "Base/MySetUp.h"
#include "Base/MySingleton.h"
#include "Data/ContentNeeds.h"
#include "Data/DataReader.h"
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
#include "Data/MySubjectDataMgr.h"
#include "Engine/assets/FileUtils.h"
#include "Engine/base/Ref.h"
#include "Engine/ui/LayoutReader.h"
#include "Engine/ui/TimelineCache.h"
#include "PreMgr/PreloadData.h"

namespace {

// Loads the tables under one content root through the game's own readers and managers and gathers
// a line of text for each thing that does not fit. Run points the file search at the root, fills
// the manager singletons, lets the checks append to a shared Findings list and puts the search
// paths back. The field arrays drive the raw member checks, while the later checks walk the
// managers' rows and follow references between tables, so the InitData calls must come first. In
// those lookups, a missing key shows as a row whose own key is 0.
enum class Kind { kU8, kU16, kU32, kI32, kI64, kNumber, kFlag, kText, kAwards };

// Ties a member's exact JSON name to the kind that picks its type test in HasKind and its bounds
// in InRange. A member added to a row type needs an entry in its array here too, because
// CheckMembers reports names it does not find there as unknown.
struct Field {
  const char* name;
  Kind kind;
};

constexpr Field kStageFields[] = {
    {"LevelID", Kind::kU16},          {"LevelName", Kind::kText},       {"Level_OpenMoney", Kind::kI64},
    {"Level_Cost", Kind::kI64},       {"Level_QuestionNB", Kind::kU8},  {"Level_Players", Kind::kU8},
    {"Level_Time", Kind::kNumber},    {"Level_WinExp", Kind::kI32},     {"Level_LoseExp", Kind::kI32},
    {"Level_Speed_L", Kind::kNumber}, {"Level_Speed_M", Kind::kNumber}, {"Level_Hits_L", Kind::kU8},
    {"Level_Hits_M", Kind::kU8}};
constexpr Field kRoleFields[] = {{"RoleID", Kind::kU16},         {"RolePlus1", Kind::kU16},
                                 {"RolePlus2", Kind::kU16},      {"RolePlus3", Kind::kU16},
                                 {"AchievementID", Kind::kU16},  {"RolePath", Kind::kText},
                                 {"RoleStandPath", Kind::kText}, {"RoleHeadPath", Kind::kText},
                                 {"RolePS", Kind::kText},        {"RoleOrder", Kind::kU16}};
constexpr Field kSkillFields[] = {{"Skill_Title", Kind::kText}, {"Skill_Exp", Kind::kText},
                                  {"Skill_Kind", Kind::kU8},    {"Skill_Lv", Kind::kU8},
                                  {"Skill_Type", Kind::kI32},   {"Skill_OpenLv", Kind::kU16},
                                  {"Skill_GCoin", Kind::kI64},  {"Skill_MCoin", Kind::kI32}};
constexpr Field kLevelFields[] = {{"PlayersLv", Kind::kU16},
                                  {"PlayersLvExp", Kind::kI32},
                                  {"PlayersType1", Kind::kU16},
                                  {"PlayersType2", Kind::kU16},
                                  {"PlayersType3", Kind::kU16}};
// These kinds follow the field widths of AchieveData: Achievement_Lv is a uint8_t, so kU8 makes a
// step of 256 a finding, where the cast alone would turn it into step 0.
constexpr Field kAchieveFields[] = {
    {"Achievement_Unlock", Kind::kText}, {"Achievement_Kind", Kind::kI32}, {"Achievement_Lv", Kind::kU8},
    {"AchievementType", Kind::kI64},     {"RoleID", Kind::kU16},           {"SkillKindLv", Kind::kU16}};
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
// The two flags take numbers, not JSON booleans, since AudioData tests them with "> 0". AUDIO_PATH
// holds only the stem here; the folder and extension are added when the row is built.
constexpr Field kAudioFields[] = {{"AUDIO_INDEX", Kind::kU16},
                                  {"AUDIO_BG", Kind::kFlag},
                                  {"AUDIO_GAME", Kind::kFlag},
                                  {"AUDIO_PATH", Kind::kText}};
constexpr Field kSubjectFields[] = {{"SubjectID", Kind::kU32},        {"SubjectSort", Kind::kI32},
                                    {"SubjectContents", Kind::kText}, {"QuestionKey_1", Kind::kText},
                                    {"QuestionKey_0", Kind::kText},   {"SubjectLevel", Kind::kU16}};
constexpr Field kQuestionFields[] = {
    {"A", Kind::kU32}, {"B", Kind::kU8}, {"C", Kind::kText}, {"D", Kind::kFlag}, {"E", Kind::kFlag}};

// Collects the findings in the order the checks add them, so the order of calls in Run is the
// order of the report.
class Findings {
 public:
  // The format attribute counts the hidden this as argument 1, hence 2 for the format and 3 for
  // the first value. vsnprintf cuts a finding at 1023 characters instead of overrunning the
  // buffer.
  void Add(const char* format, ...) __attribute__((format(printf, 2, 3))) {
    char line[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    lines_.emplace_back(line);
  }
  // Moves the list out rather than copying it, so it belongs at the very end, after the last Add.
  std::vector<std::string> Take() { return std::move(lines_); }

 private:
  std::vector<std::string> lines_;
};

// Words the expected type for the mistyped-member finding. The default covers the five integer
// kinds, whose widths are left to the range finding.
const char* KindName(Kind kind) {
  switch (kind) {
    case Kind::kNumber:
    case Kind::kFlag:
      return "a number";
    case Kind::kText:
      return "a string";
    case Kind::kAwards:
      return "an array of [target, reward kind, amount] arrays";
    default:
      return "an integer";
  }
}

// Expects a value that already passed HasKind. It sets low and high only for the kinds narrower
// than 64 bits, so the caller can print them: 300 as kU8 gives 0 and 255 and returns false.
// Numbers, flags, texts and awards have no range and pass.
bool InRange(const rapidjson::Value& value, Kind kind, long long& low, long long& high) {
  switch (kind) {
    case Kind::kU8:
      low = 0, high = 255;
      break;
    case Kind::kU16:
      low = 0, high = 65535;
      break;
    case Kind::kU32:
      low = 0, high = 4294967295LL;
      break;
    case Kind::kI32:
      low = -2147483648LL, high = 2147483647LL;
      break;
    case Kind::kI64:
      return value.IsInt64();
    default:
      return true;
  }
  // IsInt64 comes first because GetInt64 may only be called on a value that fits; an integer above
  // the signed 64-bit range fails here without being read.
  return value.IsInt64() && value.GetInt64() >= low && value.GetInt64() <= high;
}

// Tests the JSON type alone and leaves the size to InRange. Numbers and flags accept integers and
// fractions alike, whereas the integer kinds refuse 1.0, which the parser holds as a double.
bool HasKind(const rapidjson::Value& value, Kind kind) {
  switch (kind) {
    case Kind::kNumber:
    case Kind::kFlag:
      return value.IsNumber();
    case Kind::kText:
      return value.IsString();
    case Kind::kAwards:
      // Each award must be an array of exactly three integers, such as [10, 2, 5]. An empty outer
      // array passes here and is reported by CheckMissions as a mission that pays nothing.
      if (!value.IsArray()) return false;
      for (const rapidjson::Value& step : value.GetArray()) {
        if (!step.IsArray() || step.Size() != 3) return false;
        for (const rapidjson::Value& part : step.GetArray()) {
          if (!part.IsInt64()) return false;
        }
      }
      return true;
    default:
      // Unsigned values too large for int64_t still count as integers, so they are reported as out
      // of range and not as the wrong type.
      return value.IsInt64() || value.IsUint64();
  }
}

// The raw checks of one table: rows that are not objects, unknown, missing or mistyped
// members and integers cut to their field.
void CheckMembers(const DataReaderCore& reader, const char* path, std::span<const Field> fields,
                  Findings& out) {
  // A table without usable rows yields one finding and ends the check. A parse error of 0 means
  // the text was valid JSON, which leaves only a root of the wrong shape.
  if (!reader.IsValid()) {
    if (reader.GetParseError() != 0) {
      out.Add("%s: not JSON (parser error %d); the table reads as empty", path, reader.GetParseError());
    } else {
      out.Add("%s: the root is not an array of rows; the table reads as empty", path);
    }
    return;
  }
  for (uint32_t i = 0; i < reader.GetCount(); ++i) {
    const rapidjson::Value& row = reader.GetRow(i);
    // GetObject and FindMember below require an object, so any other row has to be skipped before
    // they run.
    if (!row.IsObject()) {
      out.Add("%s[%u]: the row is not an object; it reads as all zeros", path, i);
      continue;
    }
    for (const auto& member : row.GetObject()) {
      // The view takes the stored length, so a name containing a zero character is compared whole
      // and cannot pass for a shorter known name.
      const std::string_view name(member.name.GetString(), member.name.GetStringLength());
      bool known = false;
      for (const Field& field : fields) known = known || name == field.name;
      if (!known)
        out.Add("%s[%u]: unknown member \"%.*s\"", path, i, static_cast<int>(name.size()), name.data());
    }
    // The second pass goes from the expected fields to the row, which is how absent members are
    // found; the pass above can only see members that are there. Each field gives at most one
    // finding, since a missing or mistyped one skips the later tests.
    for (const Field& field : fields) {
      const auto member = row.FindMember(field.name);
      if (member == row.MemberEnd()) {
        out.Add("%s[%u]: lacks \"%s\"; it reads as 0 or empty", path, i, field.name);
        continue;
      }
      const rapidjson::Value& value = member->value;
      if (!HasKind(value, field.kind)) {
        out.Add("%s[%u]: \"%s\" should be %s; it reads as 0 or empty", path, i, field.name,
                KindName(field.kind));
        continue;
      }
      // InRange fills both bounds for the message. For a kU16 member holding 70000 they are 0 and
      // 65535, and the low 16 bits that would remain are 70000 - 65536 = 4464.
      long long low = 0;
      long long high = 0;
      if (!InRange(value, field.kind, low, high)) {
        out.Add("%s[%u]: \"%s\" is outside %lld..%lld; the game keeps only its low bits", path, i, field.name,
                low, high);
      }
    }
  }
}

// Rows whose key, as the manager computes it, repeats an earlier row's.
template <typename Row, typename KeyOf, typename Describe>
void CheckKeys(const DataReader<Row>& reader, const char* path, KeyOf keyOf, Describe describe,
               Findings& out) {
  // The map's key type is whatever keyOf returns for a default-built row, so Row needs a default
  // constructor. The same template thereby serves numeric keys and the string EventID.
  std::map<decltype(keyOf(Row())), uint32_t> seen;
  reader.ForEachRow([&](uint32_t position, const JsonRow& json) {
    const Row row(json);
    // emplace keeps the first position for a key and refuses later ones. If rows 2, 5 and 9 share
    // a key, the findings are at 5 and 9, and both name row 2.
    const auto [it, fresh] = seen.emplace(keyOf(row), position);
    if (!fresh) {
      out.Add("%s[%u]: %s repeats row %u; the later row replaces it", path, position, describe(row).c_str(),
              it->second);
    }
  });
}

template <typename Row, typename KeyOf, typename Describe>
void CheckTable(const char* path, std::span<const Field> fields, KeyOf keyOf, Describe describe,
                Findings& out) {
  // Both passes use this one reader, so the file is not loaded again between them, and the
  // positions they report refer to the same rows.
  const DataReader<Row> reader(path);
  CheckMembers(reader, path, fields, out);
  CheckKeys(reader, path, keyOf, describe, out);
}

// Builds the key descriptions for CheckKeys. It returns a string because the local buffer ends
// with the call, and text beyond 255 characters is cut, which shortens only the message, not the
// key that is compared.
std::string Text(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string Text(const char* format, ...) {
  char line[256];
  va_list args;
  va_start(args, format);
  std::vsnprintf(line, sizeof line, format, args);
  va_end(args);
  return line;
}

// Takes a YYYYMMDDHH number apart from the right: 2024022914 gives hour 14, day 29 and month 2.
// The lower bound also rejects 0 and negative values, whose remainders could otherwise slip under
// the hour limit.
bool IsTime(int32_t value) {
  const int32_t hour = value % 100;
  const int32_t day = value / 100 % 100;
  const int32_t month = value / 10000 % 100;
  return value >= 1970010100 && hour <= 23 && day >= 1 && day <= 31 && month >= 1 && month <= 12;
}

// False both when Signature rejects the text and when the text takes other conversions than
// expected, so callers need just one finding for the two cases. An expected empty signature means
// that the text must take no values.
bool SignatureIs(const std::string& text, const char* expected) {
  std::string signature;
  return MyFormat::Signature(text.c_str(), signature) && signature == expected;
}

void CheckStages(Findings& out) {
  const char* path = MyStageDataMgr::kPath;
  CheckTable<StageData>(
      path, kStageFields, [](const StageData& row) { return row.LevelID; },
      [](const StageData& row) { return Text("LevelID %u", row.LevelID); }, out);
  // The gap test needs the rows in rising order of id. With stages 1, 2 and 4, stage 4 meets an
  // expected 3 and is reported as following 2; expected then becomes 5, so one gap makes one
  // finding and not one for each later stage.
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
    // The finding takes a negative value to mean that the table's Level_Speed_M lies below its
    // Level_Speed_L, so the stored field must be the distance above Level_Speed_L, not the raw
    // number.
    if (stage->Level_Speed_M < 0)
      out.Add("%s: stage %u: \"Level_Speed_M\" is below \"Level_Speed_L\"", path, id);
    // The upper hit rate is the sum of the two fields, so each can be within 100 and the stage
    // still fail: 70 and 40 reach 110.
    if (stage->Level_Hits_L > 100 || stage->Level_Hits_L + stage->Level_Hits_M > 100) {
      out.Add("%s: stage %u: opponents' hit rates go outside 0..100 percent", path, id);
    }
    // Equal prices pass; only a drop is reported. As previousPrice starts at 0, a negative price
    // on the first stage is caught as well.
    if (stage->Level_OpenMoney < previousPrice) {
      out.Add("%s: stage %u opens for fewer coins than the stage before it", path, id);
    }
    previousPrice = stage->Level_OpenMoney;
  }
}

// Every animation the role table can ask of a match figure.
std::set<std::string> RoleAnimationNames() {
  std::set<std::string> names;
  const MySetUp* setUp = MySingleton<MySetUp>::GetInstance();
  // The indices run over each pair of positions times each action. Combinations without an
  // animation return null and are skipped, and the set merges names that several indices share.
  for (int index = 0; index < MySetUp::kPositions * MySetUp::kPositions * MySetUp::kActions; ++index)
    if (const char* name = setUp->GetRoleAnimName(index)) names.insert(name);
  return names;
}

// A role figure must hold every animation it is asked for: the match figure all of the role
// table's, the gallery's standing figure its "Stand" loop.
void CheckRoleAnimations(const std::string& root, const std::string& layout, uint16_t id,
                         const std::set<std::string>& names, Findings& out) {
  std::ifstream in(root + "/" + layout, std::ios::binary);
  // The extra parentheses around the first iterator keep this from being parsed as a function
  // declaration.
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const auto data = vx::ui::TimelineCache::ReadFromBytes(text.data(), text.size(), layout);
  std::string missing;
  // A timeline that could not be read counts as holding nothing, so a broken file produces one
  // finding that lists the whole set of names, not a crash on the null pointer.
  for (const std::string& name : names)
    if (data == nullptr || data->FindAnimation(name) == nullptr)
      missing += (missing.empty() ? "" : ", ") + name;
  if (!missing.empty())
    out.Add("%s: role %u layout \"%s\" lacks the animations %s", MyRoleDataMgr::kPath, id, layout.c_str(),
            missing.c_str());
}

// The names of every node of a layout tree.
void CollectNames(const rapidjson::Value& node, std::set<std::string>& names, int depth) {
  // Stops at the layout reader's own depth limit, which bounds the recursion on deeply nested
  // input and leaves out nodes below the depth used for building.
  if (!node.IsObject() || depth > vx::ui::LayoutReader::kMaxDepth) return;
  auto name = node.FindMember("Name");
  // A node without a text name adds nothing, but its children are still visited, so named nodes
  // under an unnamed parent are found.
  if (name != node.MemberEnd() && name->value.IsString()) names.insert(name->value.GetString());
  auto children = node.FindMember("Children");
  if (children == node.MemberEnd() || !children->value.IsArray()) return;
  for (const rapidjson::Value& child : children->value.GetArray()) CollectNames(child, names, depth + 1);
}

// Every layout the code reads holds the nodes it finds by name and the animations it plays.
void CheckLayoutNeeds(const std::string& root, Findings& out) {
  // Without a UI folder the layout checks are left out altogether, so a root that holds just the
  // tables does not report every layout as missing.
  if (!std::filesystem::is_directory(root + "/UI")) return;
  for (const ContentNeeds::Layout& need : ContentNeeds::Layouts()) {
    std::ifstream in(root + "/" + need.file, std::ios::binary);
    if (!in) {
      out.Add("%s: the layout is missing", need.file);
      continue;
    }
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    rapidjson::Document doc;
    doc.Parse(text.data(), text.size());
    std::set<std::string> names;
    // On a parse error, or without a "Root" member, names stays empty, and every node the code
    // needs from this file is then listed as missing.
    if (!doc.HasParseError() && doc.IsObject() && doc.HasMember("Root")) CollectNames(doc["Root"], names, 0);
    const auto timeline = vx::ui::TimelineCache::ReadFromBytes(text.data(), text.size(), need.file);
    // Splits a space-separated list and returns the words that has() refuses, joined by commas.
    // For "Panel Button" with only Panel present the result is "Button"; an empty result means
    // nothing is missing.
    auto missing = [](const char* list, auto has) {
      std::string result;
      std::string word;
      for (const char* c = list;; ++c) {
        if (*c != ' ' && *c != '\0') {
          word += *c;
          continue;
        }
        // The closing zero character also ends a word, so the last one is tested before the
        // return. Skipping empty words lets an empty list or doubled spaces through without a
        // false finding.
        if (!word.empty() && !has(word)) result += (result.empty() ? "" : ", ") + word;
        word.clear();
        if (*c == '\0') return result;
      }
    };
    const std::string nodes = missing(need.nodes, [&](const std::string& n) { return names.count(n) > 0; });
    // Node names come from the parsed tree and animations from the timeline, so one can fail
    // without the other; a null timeline makes each requested animation missing.
    const std::string anims = missing(need.animations, [&](const std::string& a) {
      return timeline != nullptr && timeline->FindAnimation(a) != nullptr;
    });
    if (!nodes.empty())
      out.Add("%s: the code finds the nodes %s, which are missing", need.file, nodes.c_str());
    if (!anims.empty())
      out.Add("%s: the code plays the animations %s, which are missing", need.file, anims.c_str());
  }
}

void CheckRoles(const std::string& root, Findings& out) {
  const char* path = MyRoleDataMgr::kPath;
  CheckTable<RoleData>(
      path, kRoleFields, [](const RoleData& row) { return row.RoleID; },
      [](const RoleData& row) { return Text("RoleID %u", row.RoleID); }, out);
  // A second key pass over the same table, this time by RoleOrder, since two roles with different
  // ids can still claim the same place. The member checks are not run again, so their findings are
  // not doubled.
  CheckKeys(
      DataReader<RoleData>(path), path, [](const RoleData& row) { return row.RoleOrder; },
      [](const RoleData& row) { return Text("RoleOrder %u", row.RoleOrder); }, out);
  const MyRoleDataMgr* roles = MySingleton<MyRoleDataMgr>::GetInstance();
  // GetData is dereferenced without a null test and the row's own id is compared, which is how
  // these checks recognise an absent key.
  if (roles->GetData(1)->RoleID != 1)
    out.Add("%s: there is no role 1, the role every player starts with", path);
  const MyAchieveDataMgr* achievements = MySingleton<MyAchieveDataMgr>::GetInstance();
  const bool hasLayouts = std::filesystem::is_directory(root + "/UI");
  const std::set<std::string> figureNames = RoleAnimationNames();
  const std::set<std::string> standNames = {"Stand"};
  for (const auto& [id, role] : roles->GetRows()) {
    if (id == 0) out.Add("%s: role 0 is the empty role; no player can own it", path);
    // The link has to hold in both directions. If role 5 names achievement 513, which is kind 2
    // step 1, that step's RoleID must be 5. A missing step reads as RoleID 0 and is reported by
    // the same test.
    if (role->AchievementID != 0 && achievements->GetData(role->AchievementID)->RoleID != id) {
      out.Add("%s: role %u names achievement %u, which does not grant it", path, id, role->AchievementID);
    }
    if (!hasLayouts) continue;
    // Looping over pointers lets the test below tell the two layouts apart by address. It picks
    // the right animation set even when both fields hold the same file name.
    for (const std::string* layout : {&role->RolePath, &role->RoleStandPath}) {
      if (!std::filesystem::is_regular_file(root + "/" + *layout)) {
        out.Add("%s: role %u names the missing file \"%s\"", path, id, layout->c_str());
      } else {
        CheckRoleAnimations(root, *layout, id, layout == &role->RolePath ? figureNames : standNames, out);
      }
    }
  }
}

void CheckSkills(Findings& out) {
  const char* path = MySkillDataMgr::kPath;
  CheckTable<SkillData>(
      path, kSkillFields, [](const SkillData& row) { return row.Key(); },
      [](const SkillData& row) { return Text("kind %u level %u", row.Skill_Kind, row.Skill_Lv); }, out);
  const MySkillDataMgr* skills = MySingleton<MySkillDataMgr>::GetInstance();
  for (const auto& [key, skill] : skills->GetRows()) {
    // The key packs the kind in the high byte and the level in the low one: 515 is 2 × 256 + 3,
    // kind 2 level 3.
    const int kind = key >> 8;
    const int level = key & 0xFF;
    if (kind < 1 || kind > 6) out.Add("%s: kind %d level %d: skill kinds are 1 to 6", path, kind, level);
    if (level == 0) out.Add("%s: kind %d has a level 0; levels start at 1", path, kind);
    // Within a kind, the level before is key - 1, so for 515 the lookup is 514. Level 1 is exempt
    // because it opens its kind.
    if (level > 1 && skills->GetData(static_cast<uint16_t>(key - 1))->Key() == 0) {
      out.Add("%s: kind %d level %d follows no level %d", path, kind, level, level - 1);
    }
    // Whether a level is the last is decided by looking for key + 1, and Skill_GCoin must agree:
    // -1 on the last level and 0 or more wherever another level follows. Adding a level to the
    // table therefore also means changing the -1 of the one that used to be last.
    const bool last = skills->GetData(static_cast<uint16_t>(key + 1))->Key() == 0;
    if (last && skill->Skill_GCoin != -1) {
      out.Add("%s: kind %d level %d is the last level but its \"Skill_GCoin\" is not -1", path, kind, level);
    }
    if (!last && skill->Skill_GCoin < 0) {
      out.Add("%s: kind %d level %d has a next level but \"Skill_GCoin\" %lld", path, kind, level,
              static_cast<long long>(skill->Skill_GCoin));
    }
    // For kind 6, Skill_Type is the farm interval in seconds, so 0 or a negative number would
    // leave no time between two payments.
    if (kind == 6 && skill->Skill_Type < 1) {
      out.Add("%s: kind 6 level %d has a farm interval of %d; it must be at least 1 second", path, level,
              skill->Skill_Type);
    }
  }
  // The loop above sees only rows that exist. This one asks for each kind by number, so a kind
  // that is absent altogether is found too.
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
  if (rows.empty()) out.Add("%s: there are no player levels", path);
  uint16_t expected = 1;
  // Starting from the lowest 64-bit value lets the first level have any bound. Later ones must
  // rise strictly, so 100 followed by 100 is a finding.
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
  const MyAchieveDataMgr* achievements = MySingleton<MyAchieveDataMgr>::GetInstance();
  const MyRoleDataMgr* roles = MySingleton<MyRoleDataMgr>::GetInstance();
  const MySkillDataMgr* skills = MySingleton<MySkillDataMgr>::GetInstance();
  for (const auto& [key, step] : achievements->GetRows()) {
    const int kind = key >> 8;
    const int level = key & 0xFF;
    // Tests the full Achievement_Kind and not the kind taken from the key, which keeps only the
    // low byte: a kind of 257 has 257 & 0xFF = 1 and would pass for kind 1.
    if (step->Achievement_Kind < 1 || step->Achievement_Kind > 7) {
      out.Add("%s: kind %d step %d: achievement kinds are 1 to 7", path, step->Achievement_Kind, level);
    }
    if (level == 0) out.Add("%s: kind %d has a step 0; steps start at 1", path, kind);
    if (level > 1) {
      const AchieveData* previous = achievements->GetData(static_cast<uint16_t>(key - 1));
      // The targets are compared only if the previous step exists, since an empty row's target of
      // 0 would say nothing about the order. Equal targets count as not rising.
      if (previous->Key() == 0) {
        out.Add("%s: kind %d step %d follows no step %d", path, kind, level, level - 1);
      } else if (previous->AchievementType >= step->AchievementType) {
        out.Add("%s: kind %d step %d's target does not rise above step %d's", path, kind, level, level - 1);
      }
    }
    if (step->RoleID != 0 && roles->GetData(step->RoleID)->RoleID == 0) {
      out.Add("%s: kind %d step %d grants the missing role %u", path, kind, level, step->RoleID);
    }
    // SkillKindLv uses the same packing as the skill table's key, so it can be looked up directly:
    // 770 asks for kind 3 level 2. A value of 0 grants nothing and is not looked up.
    if (step->SkillKindLv != 0 && skills->GetData(step->SkillKindLv)->Key() == 0) {
      out.Add("%s: kind %d step %d grants the missing skill level %u", path, kind, level, step->SkillKindLv);
    }
  }
  // Asks for keys 257, 513 and so on up to 1793, so a kind with no rows at all is still reported.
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
    // With the year in the highest digits and the hour in the lowest, comparing two such numbers
    // as integers compares the times. A window that starts and ends in the same hour is accepted.
    if (!IsTime(mission->EventStart) || !IsTime(mission->EventEnd) ||
        mission->EventStart > mission->EventEnd) {
      out.Add("%s: mission \"%s\" has no valid YYYYMMDDHH window", path, name);
    }
    if (mission->EventAwards.empty()) out.Add("%s: mission \"%s\" pays nothing", path, name);
    // Reset for each mission, so the targets need to rise only within one mission's awards, and
    // the first may have any value above the lowest.
    int64_t previous = INT64_MIN;
    for (const MissionData::Award& award : mission->EventAwards) {
      if (award.Target <= previous) {
        out.Add("%s: mission \"%s\": award target %lld does not rise above the one before it", path, name,
                static_cast<long long>(award.Target));
      }
      previous = award.Target;
      // The branches give at most one finding per award. For a role, the amount is held to
      // 1..65535 before the cast to uint16_t, because 65537 would become 1 and wrongly find role
      // 1. The last branch refuses amounts of 0 or less, and diamonds above INT32_MAX; coins have
      // no such upper limit.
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
  // Only the member checks run here, without CheckKeys: the manager numbers these rows by
  // position, so no two can share a key.
  CheckMembers(DataReader<MaintainData>(path), path, kMaintainFields, out);
  const auto& rows = MySingleton<MyMaintainDataMgr>::GetInstance()->GetRows();
  if (rows.empty()) out.Add("%s: there is no row 0, which the home screen reads", path);
  for (const auto& [position, window] : rows) {
    // A start of 0 or less means that no maintenance is planned, so the end time is not looked at.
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
  // Goes through the texts the code asks for and not the table, so extra rows in the table are no
  // finding. A missing text is reported once, without a second complaint about its conversions.
  for (const ContentNeeds::Message& need : ContentNeeds::Messages()) {
    const MsgData* row = texts->GetData(need.id);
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
  // The button layout is tested on the whole table, including notices that ContentNeeds does not
  // list; the conversions below are tested only for the listed ones.
  for (const auto& [type, row] : notices->GetRows()) {
    if (row->NotifyShowType < 1 || row->NotifyShowType > 4) {
      out.Add("%s: notice %d has button layout %d; layouts are 1 to 4", path, type, row->NotifyShowType);
    }
  }
  for (const ContentNeeds::Notice& need : ContentNeeds::Notices()) {
    const NotifyData* row = notices->GetData(need.type);
    if (row->NotifyType == 0) {
      out.Add("%s: notice %d is missing (%s)", path, need.type, need.use);
      // A missing notice must not reach the signature tests, which would judge an empty row. For a
      // notice that exists, title and description are tested separately and can each give a
      // finding.
      continue;
    }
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
    // The music flag matters beyond playback, because AudioData builds the path from it: a stem
    // "a" marked as music becomes "Sound/a.mp3", otherwise "Sound/a.ogg". A wrong flag can
    // therefore also cause a missing-file finding below.
    if (row->AUDIO_INDEX == 0) {
      out.Add("%s: sound %u is missing (%s)", path, need.number, need.use);
    } else if (row->AUDIO_BG != need.music) {
      out.Add("%s: sound %u is played as %s but marked as %s", path, need.number,
              need.music ? "music" : "an effect", row->AUDIO_BG ? "music" : "an effect");
    }
  }
  // A root without a Sound folder gets the table checks alone. AUDIO_PATH already begins with
  // "Sound/", so the file test adds only the root.
  if (!std::filesystem::is_directory(root + "/Sound")) return;
  for (const auto& [number, row] : sounds->GetRows()) {
    if (!std::filesystem::is_regular_file(root + "/" + row->AUDIO_PATH)) {
      out.Add("%s: sound %u names the missing file \"%s\"", path, number, row->AUDIO_PATH.c_str());
    }
  }
}

// The statements in file order, as linking sees them: statements of a missing subject, group
// numbers that fall within a subject, and subjects whose statements come in two stretches.
void CheckStatementOrder(const MySubjectDataMgr& bank, Findings& out) {
  const char* path = MySubjectDataMgr::kQuestionPath;
  DataReader<QuestionData> reader(path);
  // Members are checked directly instead of through CheckTable, as statements are judged by their
  // order here and not by a unique key.
  CheckMembers(reader, path, kQuestionFields, out);
  // State carried from row to row: finished holds the subjects whose stretch has ended, and
  // inSubject tells whether current is a real subject, which the starting value 0 alone could not
  // show. leads counts lead statements per subject and group for the whole file.
  std::set<uint32_t> finished;
  uint32_t current = 0;
  bool inSubject = false;
  uint8_t group = 0;
  std::map<std::pair<uint32_t, uint8_t>, uint32_t> leads;
  reader.ForEachRow([&](uint32_t position, const JsonRow& json) {
    const QuestionData question(json);
    if (question.C.empty()) out.Add("%s[%u]: the statement has no text", path, position);
    // Runs when the subject changes, and again for each row of a missing subject, so every dropped
    // statement gets its own line. For the subjects 1, 1, 2, 1 the third row puts 1 into finished,
    // and the fourth finds it there and is reported as resuming.
    if (!inSubject || question.A != current) {
      if (inSubject) finished.insert(current);
      inSubject = bank.GetSubjects().count(question.A) != 0;
      current = question.A;
      // Each stretch starts afresh, so the first group of a subject is not compared with the last
      // one of the subject before it.
      group = 0;
      if (!inSubject) {
        out.Add("%s[%u]: subject %u does not exist; the statement is dropped", path, position, question.A);
        // Leaves only this row's callback; the walk goes on with the next row. The group and lead
        // tests are skipped, as the statement belongs to no subject.
        return;
      }
      if (finished.count(current) != 0) {
        out.Add("%s[%u]: subject %u's statements resume after other subjects'", path, position, current);
      }
    }
    if (question.B == 0) out.Add("%s[%u]: group 0; groups start at 1", path, position);
    // Groups may repeat or skip ahead but not go back: 1, 1, 3 passes, while 1, 3, 2 is reported
    // at the last row.
    if (question.B < group) {
      out.Add("%s[%u]: group %u comes after group %u in subject %u", path, position, question.B, group,
              current);
    }
    group = question.B;
    // The count grows only for lead statements, and comparing with exactly 2 reports a group once,
    // however many more leads follow.
    if (question.E && ++leads[{question.A, question.B}] == 2) {
      out.Add("%s[%u]: a second lead statement in group %u of subject %u; only one opens the run", path,
              position, question.B, question.A);
    }
  });
}

void CheckBank(Findings& out) {
  const char* path = MySubjectDataMgr::kSubjectPath;
  CheckTable<SubjectData>(
      path, kSubjectFields, [](const SubjectData& row) { return row.SubjectID; },
      [](const SubjectData& row) { return Text("SubjectID %u", row.SubjectID); }, out);
  const MySubjectDataMgr& bank = *MySingleton<MySubjectDataMgr>::GetInstance();
  CheckStatementOrder(bank, out);
  const auto& byLevel = bank.GetSubjectsByLevel();
  for (const SubjectData* subject : byLevel) {
    if (subject->SubjectLevel == 0)
      out.Add("%s: subject %u has level 0; levels start at 1", path, subject->SubjectID);
  }
  const auto& stages = MySingleton<MyStageDataMgr>::GetInstance()->GetRows();
  // The return is needed as well as the finding: the code below takes byLevel.front() and indexes
  // the list, which needs at least one subject.
  if (byLevel.empty()) {
    if (!stages.empty()) out.Add("%s: there are no subjects; no match can be played", path);
    return;
  }
  // The statements each subject must have: the most any stage that can draw it asks for.
  std::map<const SubjectData*, std::pair<int, uint16_t>> needs;
  for (const auto& [id, stage] : stages) {
    // The count says how many subjects from the start of byLevel a stage can draw. Stages above
    // the highest subject level use that level's count: with a top level of 4, stage 9 reads entry
    // 4.
    const int32_t n = bank.GetLevelCounts()[std::min(id, bank.GetTopLevel())];
    if (n == 0) {
      out.Add("%s: stage %u is below every subject's level; it always draws subject %u", path, id,
              byLevel.front()->SubjectID);
    }
    // With a count of 0 the loop still runs once, so the first subject is charged with what the
    // stage asks, in line with the finding above.
    for (int32_t i = 0; i < std::max(n, 1); ++i) {
      auto& need = needs[byLevel[static_cast<size_t>(i)]];
      // Keeps the largest demand and the first stage that makes it. If stages 1, 2 and 3 ask for
      // 5, 8 and 8 statements, the entry ends as 8 from stage 2.
      if (stage->Level_QuestionNB > need.first) need = {stage->Level_QuestionNB, id};
    }
  }
  for (const SubjectData* subject : byLevel) {
    const auto need = needs.find(subject);
    const size_t have = subject->GetStatementCount();
    // A subject without an entry was not reached by any stage's count. That is reported in place
    // of a shortage, since no stage sets a number to compare with.
    if (need == needs.end()) {
      out.Add("%s: no stage draws subject %u (level %u)", path, subject->SubjectID, subject->SubjectLevel);
    } else if (have < static_cast<size_t>(need->second.first)) {
      out.Add("%s: subject %u has %zu statements; stage %u asks %d", path, subject->SubjectID, have,
              need->second.second, need->second.first);
    }
  }
}

}  // namespace

// Every layout file read as the game reads it (tree and timeline), and the files the preload
// table names.
void CheckLayouts(const std::string& root, Findings& out) {
  namespace fs = std::filesystem;
  // Passing an error code makes the file system calls report failure through it instead of
  // throwing.
  std::error_code error;
  if (fs::is_directory(root + "/UI", error)) {
    std::vector<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root + "/UI", error))
      if (entry.is_regular_file() && entry.path().extension() == ".csb")
        files.push_back(fs::relative(entry.path(), root).generic_string());
    // Directory iteration has no fixed order, so sorting keeps the findings in the same order from
    // run to run.
    std::sort(files.begin(), files.end());
    for (const std::string& file : files) {
      // The name is relative to the root and is resolved through the search paths, so this works
      // only while Run has them set to the root.
      const std::string text = vx::FileUtils::Get().ReadText(file);
      std::vector<std::string> problems;
      vx::RefPtr<vx::Node> tree(
          vx::ui::LayoutReader::CreateNodeFromBytes(text.data(), text.size(), file, &problems));
      vx::ui::TimelineCache::ReadFromBytes(text.data(), text.size(), file, &problems);
      // The problem text goes in as a value, not as the format, because a percent sign from a
      // layout would otherwise be read as a conversion.
      for (const std::string& line : problems) out.Add("%s", line.c_str());
      // Our own reference is dropped before the pool gives up its references, so the tree is freed
      // before the next file loads and the trees do not pile up over the whole folder.
      tree.reset();
      vx::AutoreleasePool::Current().Drain();  // no frame loop runs here to empty the pool
    }
  }
  const char* path = "Data/Preload.json";
  DataReader<PreloadData>(path).ForEachRow([&](uint32_t i, const JsonRow& json) {
    const PreloadData row(json);
    // The pointers refer to strings inside row and are used only while it lives. A sheet names two
    // files and an animation one; other types leave the list empty and are not tested.
    std::vector<const std::string*> named;
    if (row.Type == ePreloadSheet) named = {&row.Param1, &row.Param2};
    if (row.Type == ePreloadAnimation) named = {&row.Param1};
    for (const std::string* file : named)
      if (!fs::is_regular_file(root + "/" + *file, error))
        out.Add("%s[%u]: names the missing file \"%s\"", path, i, file->c_str());
  });
}

std::vector<std::string> ContentLint::Run(const std::string& root) {
  vx::FileUtils& files = vx::FileUtils::Get();
  // This has to be a copy, since the next call replaces the list it came from. With the root as
  // the only search path, a file missing there cannot be found in another folder.
  const std::vector<std::string> savedPaths = files.GetSearchPaths();
  files.SetSearchPaths({root});

  // Load every table as the game does, in the loading scene's order.
  MySingleton<MySubjectDataMgr>::GetInstance()->InitData();
  MySingleton<MyStageDataMgr>::GetInstance()->InitData();
  MySingleton<MyRoleDataMgr>::GetInstance()->InitData();
  MySingleton<MySkillDataMgr>::GetInstance()->InitData();
  MySingleton<MyLevelDataMgr>::GetInstance()->InitData();
  MySingleton<MyAchieveDataMgr>::GetInstance()->InitData();
  MySingleton<MyMsgDataMgr>::GetInstance()->InitData();
  MySingleton<MyMaintainDataMgr>::GetInstance()->InitData();
  MySingleton<MyAudioDataMgr>::GetInstance()->InitData();
  MySingleton<MyNotifyDataMgr>::GetInstance()->InitData();
  MySingleton<MyMissionDataMgr>::GetInstance()->InitData();

  // The checks only read the managers filled above, so a new one can go anywhere in this list,
  // including one that follows references into another table.
  Findings out;
  CheckStages(out);
  CheckRoles(root, out);
  CheckLayoutNeeds(root, out);
  CheckSkills(out);
  CheckLevels(out);
  CheckAchievements(out);
  CheckMissions(out);
  CheckMaintenance(out);
  CheckTexts(out);
  CheckNotices(out);
  CheckSounds(root, out);
  CheckBank(out);
  CheckLayouts(root, out);

  // Restored only after the last check, because CheckLayouts still reads through these paths. The
  // managers, in contrast, keep the rows loaded from root.
  files.SetSearchPaths(savedPaths);
  return out.Take();
}
