// The checks of what the layouts must hold: the role figures' animations, the nodes and
// animations the code needs, every layout file as the game reads it, and the preload table.
#include <algorithm>
#include <filesystem>
#include <set>

#include "Base/MySetUp.h"
#include "Base/MySingleton.h"
#include "Data/ContentNeeds.h"
#include "Data/MyAchieveDataMgr.h"
#include "Data/MyRoleDataMgr.h"
#include "Engine/assets/FileUtils.h"
#include "Engine/base/BoundedJson.h"
#include "Engine/base/FileRead.h"
#include "Engine/base/Ref.h"
#include "Engine/ui/LayoutReader.h"
#include "Engine/ui/TimelineCache.h"
#include "PreMgr/PreloadData.h"
#include "contentlint/Checks.h"

namespace contentlint {

namespace {

// Checks layouts with the game's own readers, in three passes that share only the findings list.
// CheckLayoutNeeds compares the nodes and animations listed for the code with what each layout
// holds. CheckRoles follows the role table to its achievements and figure files. CheckLayouts
// reads each .csb file under UI for problems, then looks for the files the preload table names.
// The managers must be loaded first, and the search path must point at the root, because
// CheckLayouts reads by relative path.
constexpr Field kRoleFields[] = {{"RoleID", Kind::kU16},         {"RolePlus1", Kind::kU16},
                                 {"RolePlus2", Kind::kU16},      {"RolePlus3", Kind::kU16},
                                 {"AchievementID", Kind::kU16},  {"RolePath", Kind::kText},
                                 {"RoleStandPath", Kind::kText}, {"RoleHeadPath", Kind::kText},
                                 {"RolePS", Kind::kText},        {"RoleOrder", Kind::kU16}};

// Every animation the role table can ask of a match figure.
std::set<std::string> RoleAnimationNames() {
  std::set<std::string> names;
  const MySetUp* setUp = MySingleton<MySetUp>::GetInstance();
  // Walks the flat index over two positions and an action; combinations without a name give null
  // and are skipped, and the set folds names that are shared.
  for (int index = 0; index < MySetUp::kPositions * MySetUp::kPositions * MySetUp::kActions; ++index)
    if (const char* name = setUp->GetRoleAnimName(index)) names.insert(name);
  return names;
}

// A role figure must hold every animation it is asked for: the match figure all of the role
// table's, the gallery's standing figure its "Stand" loop.
void CheckRoleAnimations(const std::string& root, const std::string& layout, uint16_t id,
                         const std::set<std::string>& names, Findings& out) {
  std::string text;
  vx::ReadWholeFile(root + "/" + layout, text);  // a missing file reads as empty: no animations
  const auto data = vx::ui::TimelineCache::ReadFromBytes(text.data(), text.size(), layout);
  std::string missing;
  for (const std::string& name : names) {
    // If the timeline cannot be read, all the names count as missing and land in the one finding
    // below.
    if (data == nullptr || data->FindAnimation(name) == nullptr)
      missing += (missing.empty() ? "" : ", ") + name;
  }
  if (!missing.empty()) {
    out.Add("%s: role %u layout \"%s\" lacks the animations %s", MyRoleDataMgr::kPath, id, layout.c_str(),
            missing.c_str());
  }
}

// The names of every node of a layout tree.
void CollectNames(const rapidjson::Value& node, std::set<std::string>& names, int depth) {
  // Stops at the layout reader's own depth limit, so a name nested deeper than that is reported as
  // missing.
  if (!node.IsObject() || depth > vx::ui::LayoutReader::kMaxDepth) return;
  auto name = node.FindMember("Name");
  if (name != node.MemberEnd() && name->value.IsString()) names.insert(name->value.GetString());
  auto children = node.FindMember("Children");
  if (children == node.MemberEnd() || !children->value.IsArray()) return;
  for (const rapidjson::Value& child : children->value.GetArray()) CollectNames(child, names, depth + 1);
}

}  // namespace

// Every layout the code reads holds the nodes it finds by name and the animations it plays.
void CheckLayoutNeeds(const std::string& root, Findings& out) {
  // A content folder without UI is accepted as tables only.
  if (!std::filesystem::is_directory(root + "/UI")) return;
  for (const ContentNeeds::Layout& need : ContentNeeds::Layouts()) {
    std::string text;
    if (!vx::ReadWholeFile(root + "/" + need.file, text)) {
      out.Add("%s: the layout is missing", need.file);
      continue;
    }
    rapidjson::Document doc;
    const bool parsed = !vx::BoundedJson::Parse(doc, text).IsError();
    std::set<std::string> names;
    // A file that does not parse leaves the set empty, so all the nodes it needs are reported as
    // missing.
    if (parsed && doc.IsObject() && doc.HasMember("Root")) CollectNames(doc["Root"], names, 0);
    const auto timeline = vx::ui::TimelineCache::ReadFromBytes(text.data(), text.size(), need.file);
    // Joins the names that fail the given test into one comma-separated text; an empty result
    // means nothing is missing.
    auto missing = [](std::span<const char* const> list, auto has) {
      std::string result;
      for (const char* name : list)
        if (!has(name)) result += (result.empty() ? "" : ", ") + std::string(name);
      return result;
    };
    const std::string nodes = missing(need.nodes, [&](const std::string& n) { return names.count(n) > 0; });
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
  // RoleOrder must be as unique as the id, so the same table goes through a second key check.
  CheckKeys(
      DataReader<RoleData>(path), path, [](const RoleData& row) { return row.RoleOrder; },
      [](const RoleData& row) { return Text("RoleOrder %u", row.RoleOrder); }, out);
  const MyRoleDataMgr* roles = MySingleton<MyRoleDataMgr>::GetInstance();
  // The lookup's result is read without a null test; a missing role 1 shows as a row with another
  // RoleID.
  if (roles->GetData(1)->RoleID != 1)
    out.Add("%s: there is no role 1, the role every player starts with", path);
  const MyAchieveDataMgr* achievements = MySingleton<MyAchieveDataMgr>::GetInstance();
  const bool hasLayouts = std::filesystem::is_directory(root + "/UI");
  const std::set<std::string> figureNames = RoleAnimationNames();
  const std::set<std::string> standNames = {"Stand"};
  for (const auto& [id, role] : roles->GetRows()) {
    if (id == 0) out.Add("%s: role 0 is the empty role; no player can own it", path);
    // The link must hold both ways: if role 4 names achievement 7, achievement 7 must grant role
    // 4. An AchievementID of 0 means the role names none.
    if (role->AchievementID != 0 && achievements->GetData(role->AchievementID)->RoleID != id) {
      out.Add("%s: role %u names achievement %u, which does not grant it", path, id, role->AchievementID);
    }
    if (!hasLayouts) continue;
    // Pointers to the members, not copies, because the address tells below which path this is,
    // even when both hold the same text.
    for (const std::string* layout : {&role->RolePath, &role->RoleStandPath}) {
      if (!std::filesystem::is_regular_file(root + "/" + *layout)) {
        out.Add("%s: role %u names the missing file \"%s\"", path, id, layout->c_str());
      } else {
        CheckRoleAnimations(root, *layout, id, layout == &role->RolePath ? figureNames : standNames, out);
      }
    }
  }
}

// Every layout file read as the game reads it (tree and timeline), and the files the preload
// table names.
void CheckLayouts(const std::string& root, Findings& out) {
  namespace fs = std::filesystem;
  // Passing an error code makes a missing or unreadable UI folder count as holding no layouts
  // instead of throwing.
  std::error_code error;
  if (fs::is_directory(root + "/UI", error)) {
    std::vector<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root + "/UI", error)) {
      if (entry.is_regular_file() && entry.path().extension() == ".csb")
        files.push_back(fs::relative(entry.path(), root).generic_string());
    }
    // Directory order is unspecified; sorting keeps the findings in the same order from run to
    // run.
    std::sort(files.begin(), files.end());
    for (const std::string& file : files) {
      const std::string text = vx::FileUtils::Get().ReadText(file);
      std::vector<std::string> problems;
      // The tree is built only for the problems met on the way; the timeline read adds its own to
      // the same list.
      vx::RefPtr<vx::Node> tree(
          vx::ui::LayoutReader::CreateNodeFromBytes(text.data(), text.size(), file, &problems));
      vx::ui::TimelineCache::ReadFromBytes(text.data(), text.size(), file, &problems);
      // The line goes in as an argument, not as the format, since a percent sign in it would be
      // taken for a conversion.
      for (const std::string& line : problems) out.Add("%s", line.c_str());
      tree.reset();
      // Without this, objects left in the pool would pile up over all the layouts.
      vx::AutoreleasePool::Current().Drain();  // no frame loop runs here to empty the pool
    }
  }
  const char* path = "Data/Preload.json";
  const DataReader<PreloadData> reader(path);
  for (uint32_t i = 0; i < reader.GetCount(); ++i) {
    const PreloadData& row = reader.Rows()[i];
    std::vector<const std::string*> named;
    // A sheet row names two files and an animation row one; other types leave the list empty and
    // are not checked.
    if (row.Type == ePreloadSheet) named = {&row.Param1, &row.Param2};
    if (row.Type == ePreloadAnimation) named = {&row.Param1};
    for (const std::string* file : named) {
      if (!fs::is_regular_file(root + "/" + *file, error))
        out.Add("%s[%u]: names the missing file \"%s\"", path, i, file->c_str());
    }
  }
}

}  // namespace contentlint
