// The table reader and the table managers: error lines, wrong member types, duplicate keys,
// key formulas and the lookups the rest of the game relies on.
#include <gtest/gtest.h>

#include <rapidjson/error/error.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "Base/MySingleton.h"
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
#include "DataTestSupport.h"
#include "Engine/base/BoundedJson.h"

using datatest::Fixture;
using datatest::LogLines;
using datatest::UseContent;

namespace {

// The manager is a singleton and may still hold rows from an earlier test, so it is cleared before
// InitData reads again. The rows come from whatever content is in force at that moment, so a test
// creates its UseContent object first. The returned pointer is the shared instance, not a copy.
template <typename Mgr>
Mgr* Reload() {
  Mgr* mgr = MySingleton<Mgr>::GetInstance();
  mgr->ClearData();
  mgr->InitData();
  return mgr;
}

}  // namespace

TEST(DataReader, BrokenFilesLogOneLineAndLeaveTheTableEmpty) {
  struct Case {
    const char* fixture;
    std::string line;
  };
  // Valid JSON whose root is no array gets the worded line. The other two get rapidjson's numeric
  // code, taken from its enum so that the expected text follows the library.
  const Case cases[] = {
      {"object_root", "DataReader parse Data/Level.json error, is not array"},
      {"not_json",
       "DataReader parse Data/Level.json error " + std::to_string(rapidjson::kParseErrorObjectMissName)},
      // A missing file reads as empty text, which the parser calls an empty document.
      {"bank",
       "DataReader parse Data/Level.json error " + std::to_string(rapidjson::kParseErrorDocumentEmpty)},
  };
  MySingleton<MyStageDataMgr>::GetInstance();  // built (and loaded once) before the lines are counted
  for (const Case& c : cases) {
    UseContent content(Fixture(c.fixture));
    LogLines log;
    const MyStageDataMgr* stages = Reload<MyStageDataMgr>();
    EXPECT_EQ(log.Count(c.line), 1) << c.fixture;
    EXPECT_TRUE(stages->GetRows().empty()) << c.fixture;
    // A key without a row still gives a row that can be dereferenced. Its zero LevelID is how a
    // caller recognises a miss.
    EXPECT_EQ(stages->GetData(1)->LevelID, 0) << c.fixture;
  }
}

TEST(DataReader, WrongMemberTypesReadAsZeroAndEmpty) {
  UseContent content(Fixture("wrong_types"));
  const MyStageDataMgr* stages = Reload<MyStageDataMgr>();
  // Rows that are not objects read as all zeros under key 0; the mistyped "LevelID" "7" too.
  ASSERT_EQ(stages->GetRows().size(), 2u);
  // The table owns its rows through smart pointers, so this raw pointer holds only while the row
  // stays in the table; a reload before the checks below would invalidate it.
  const StageData* zero = stages->GetRows().at(0).get();
  EXPECT_EQ(zero->LevelName, "");
  EXPECT_EQ(zero->Level_Cost, 0);
  EXPECT_EQ(zero->Level_Time, 0.0f);
  EXPECT_EQ(zero->Level_Players, 0);
  EXPECT_EQ(zero->Level_QuestionNB, 0);  // 5.5 is no integer
  EXPECT_EQ(zero->Level_Speed_L, 0.0f);
  EXPECT_EQ(zero->Level_Hits_L, 0);
  // An unsigned integer beyond the signed range keeps its low 64 bits.
  EXPECT_EQ(stages->GetData(4)->Level_Cost, -1);
}

TEST(DataReader, ParsesBytesWithoutATerminator) {
  const char bytes[] = {'[', '{', '}', ']', 'x'};
  const DataReader<StageData> reader("Data/Test.json", bytes, 4);
  EXPECT_TRUE(reader.IsValid());
  EXPECT_EQ(reader.GetCount(), 1u);
}

// Rows come from the parser one at a time, so a fault found after some rows must still leave
// the table empty, with the parser's code in the line.
TEST(DataReader, AFaultAfterSomeRowsLeavesNoRows) {
  struct Case {
    std::string text;
    int code;
  };
  const Case cases[] = {
      {R"([{"LevelID": 1}, {"LevelID": 2}, {"LevelID": )", rapidjson::kParseErrorValueInvalid},
      {R"([{"LevelID": 1}, {"LevelID": 2}] trailing)", rapidjson::kParseErrorDocumentRootNotSingular},
      {R"([{"LevelID": 1}, {"LevelID": 2})", rapidjson::kParseErrorArrayMissCommaOrSquareBracket},
      // Too big for a double, like 1e400, although the parser rounds this one to infinity.
      {R"([{"LevelID": 1}, {"LevelID": 2, "AddExp": 1.7976931348623158e308}])",
       rapidjson::kParseErrorNumberTooBig},
  };
  for (const Case& c : cases) {
    LogLines log;
    const DataReader<StageData> reader("Data/Cut.json", c.text.data(), c.text.size());
    EXPECT_FALSE(reader.IsValid()) << c.text;
    EXPECT_EQ(reader.GetCount(), 0u) << c.text;
    EXPECT_EQ(reader.GetParseError(), c.code) << c.text;
    EXPECT_EQ(log.Count("DataReader parse Data/Cut.json error " + std::to_string(c.code)), 1) << c.text;
  }
}

// Members are matched to fields by name whatever their order in each row; members nested
// inside another member, unknown members and a repeated member (the first counts) change
// nothing.
TEST(DataReader, MembersInAnyOrderNestedOrRepeated) {
  const std::string text = R"([
    {"LevelID": 1, "LevelName": "one", "Level_Cost": 10},
    {"Level_Cost": 20, "Extra": [1, {"LevelID": 99}], "LevelName": "two", "LevelID": 2},
    {"LevelName": {"LevelID": 98, "LevelName": "inner"}, "LevelID": 3, "LevelID": 97},
    {"LevelID": 4, "LevelName": "four", "LevelName": "again"}
  ])";
  const DataReader<StageData> reader("Data/Order.json", text.data(), text.size());
  ASSERT_EQ(reader.GetCount(), 4u);
  struct Expected {
    uint16_t id;
    const char* name;
    int64_t cost;
  };
  const Expected expected[] = {{1, "one", 10}, {2, "two", 20}, {3, "", 0}, {4, "four", 0}};
  for (size_t i = 0; i < reader.GetCount(); ++i) {
    const StageData& row = reader.Rows()[i];
    EXPECT_EQ(row.LevelID, expected[i].id) << i;
    EXPECT_EQ(row.LevelName, expected[i].name) << i;
    EXPECT_EQ(row.Level_Cost, expected[i].cost) << i;
  }
}

TEST(DataReader, TextNestedTooDeepIsAParseErrorWithoutExhaustingTheStack) {
  const auto levels = [](size_t n, bool closed) {
    return std::string(n, '[') + std::string(closed ? n : 0, ']');
  };
  const std::string deepest = levels(vx::BoundedJson::kMaxDepth, true);
  const DataReader<StageData> nested("Data/Deep.json", deepest.data(), deepest.size());
  EXPECT_TRUE(nested.IsValid());
  EXPECT_EQ(nested.GetCount(), 1u);

  for (const std::string& text :
       {levels(vx::BoundedJson::kMaxDepth + 1, true), levels(200000, true), levels(200000, false),
        "[{\"LevelID\": 1}, {\"LevelName\": " + levels(200000, false)}) {
    LogLines log;
    const DataReader<StageData> refused("Data/Deep.json", text.data(), text.size());
    EXPECT_FALSE(refused.IsValid());
    EXPECT_EQ(refused.GetCount(), 0u);
    EXPECT_EQ(refused.GetParseError(), rapidjson::kParseErrorTermination);
    EXPECT_EQ(log.Count("DataReader parse Data/Deep.json error 16"), 1);
  }
}

TEST(StageTable, LaterDuplicateWinsAndRangesAreStoredAsWidths) {
  UseContent content(Fixture("tables"));
  const MyStageDataMgr* stages = Reload<MyStageDataMgr>();
  ASSERT_EQ(stages->GetRows().size(), 2u);

  const StageData* first = stages->GetData(1);
  EXPECT_EQ(first->LevelName, "First");
  EXPECT_FLOAT_EQ(first->Level_Time, 10.5f);
  // Level_Speed_L is the lower bound and Level_Speed_M the upper minus the lower, so bounds of 3
  // and 2 are stored as 3 and -1.
  EXPECT_FLOAT_EQ(first->Level_Speed_L, 3.0f);
  EXPECT_FLOAT_EQ(first->Level_Speed_M, -1.0f);  // upper bound below the lower: negative width
  EXPECT_EQ(first->Level_Hits_M, 0);             // equal bounds: always the lower hit rate

  const StageData* second = stages->GetData(2);
  EXPECT_EQ(second->LevelName, "Second");
  // This amount is above 2147483647, so it only survives if the column is read as 64 bits.
  EXPECT_EQ(second->Level_OpenMoney, 5000000000LL);
  // The column keeps one byte, so 300 wraps to 44.
  EXPECT_EQ(second->Level_QuestionNB, 300 % 256);
  EXPECT_FLOAT_EQ(second->Level_Speed_M, 2.5f);
  EXPECT_EQ(second->Level_Hits_L, 250);
  // Unlike the float widths, this one wraps to a byte: 10 - 250 is -240, stored as 16. Adding it
  // back in byte arithmetic, 250 + 16 = 266, gives 10 again.
  EXPECT_EQ(second->Level_Hits_M, (10 - 250) & 0xFF);

  // The default row of the stage table: the one row whose numbers are not all 0.
  const StageData* missing = stages->GetData(9);
  EXPECT_EQ(missing->LevelID, 0);
  EXPECT_FLOAT_EQ(missing->Level_Speed_L, 0.01f);
  EXPECT_EQ(missing->Level_Hits_L, 100);
  // Both lookups answer a miss with the same default row, so comparing the result with null would
  // not detect one.
  EXPECT_EQ(stages->TryGetData(9), missing);
}

TEST(RoleTable, OrderIndexFollowsTheKeptRows) {
  UseContent content(Fixture("tables"));
  const MyRoleDataMgr* roles = Reload<MyRoleDataMgr>();
  EXPECT_EQ(roles->GetData(1)->RolePS, "");  // "null" is no note
  EXPECT_EQ(roles->GetData(1)->RoleHeadPath, "Head01.png");
  EXPECT_EQ(roles->GetData(3)->RolePS, "Kept");
  // The pointers themselves are compared: the order index leads to the row held by the key table,
  // not to a copy of it.
  EXPECT_EQ(roles->GetOrderData(2), roles->GetData(3));
  EXPECT_EQ(roles->GetOrderData(3), roles->GetData(1));
  // The replaced row's order leads nowhere rather than to a freed row.
  EXPECT_EQ(roles->GetOrderData(7)->RoleID, 0);
  EXPECT_EQ(roles->GetOrderRows().size(), 3u);
}

TEST(RoleTable, RandomRoleCoversEveryRow) {
  UseContent content(Fixture("tables"));
  const MyRoleDataMgr* roles = Reload<MyRoleDataMgr>();
  std::map<uint16_t, int> seen;
  for (int i = 0; i < 300; ++i) ++seen[roles->GetRandomData()->RoleID];
  EXPECT_EQ(seen.size(), 3u);
  // Three rows drawn evenly from 300 tries come up about 100 times each, with a spread of roughly
  // 8, so a count of 50 or less points to a biased draw rather than bad luck.
  for (const auto& [id, n] : seen) EXPECT_GT(n, 50) << id;

  // With an empty table there is nothing to draw from, and the default row must come back instead.
  UseContent none(Fixture("object_root"));
  EXPECT_EQ(Reload<MyRoleDataMgr>()->GetRandomData()->RoleID, 0);
}

TEST(KeyFormulas, KindTimes256PlusLevel) {
  UseContent content(Fixture("tables"));
  // 515 is 2 × 256 + 3, so the key alone tells kind 2 and level 3.
  const AchieveData* step = Reload<MyAchieveDataMgr>()->GetData(515);
  EXPECT_EQ(step->Achievement_Kind, 2);
  EXPECT_EQ(step->Achievement_Lv, 3);
  // The reward uses the same formula, 4 × 256 + 1, and can therefore be passed unchanged to the
  // skill table, as the lookup of 1025 below does.
  EXPECT_EQ(step->SkillKindLv, 1025);

  const MySkillDataMgr* skills = Reload<MySkillDataMgr>();
  EXPECT_EQ(skills->GetData(1025)->Skill_Type, 60);
  EXPECT_EQ(skills->GetData(1026)->Skill_GCoin, -1);
  EXPECT_EQ(skills->GetData(1027)->Key(), 0);  // past the last level: the empty row
}

TEST(LevelTable, LevelByExperience) {
  UseContent content(Fixture("tables"));
  const MyLevelDataMgr* levels = Reload<MyLevelDataMgr>();
  struct Case {
    int32_t exp;
    uint16_t level;
  };
  // The upper bounds 100, 300 and 600 belong to their own level, so 100 is level 1 and 101 is
  // level 2. Values outside the table are clamped: negative experience gives the first level and
  // anything above 600 the last.
  const Case cases[] = {{-5, 1},  {0, 1},   {100, 1}, {101, 2},      {300, 2},
                        {301, 3}, {600, 3}, {601, 3}, {INT32_MAX, 3}};
  for (const Case& c : cases) EXPECT_EQ(levels->GetDataByExp(c.exp)->PlayersLv, c.level) << c.exp;

  // Without rows there is no first or last level to clamp to, so the default row with level 0 is
  // returned.
  UseContent none(Fixture("object_root"));
  EXPECT_EQ(Reload<MyLevelDataMgr>()->GetDataByExp(50)->PlayersLv, 0);
}

TEST(AudioTable, PathFromStemAndMusicFlag) {
  UseContent content(Fixture("tables"));
  const MyAudioDataMgr* sounds = Reload<MyAudioDataMgr>();
  // Sounds 2 and 4 share the stem "Battle" and differ in the music flag, which picks the
  // extension: mp3 with the flag set, ogg without it.
  EXPECT_EQ(sounds->GetData(2)->AUDIO_PATH, "Sound/Battle.mp3");
  EXPECT_TRUE(sounds->GetData(2)->AUDIO_BG);
  EXPECT_EQ(sounds->GetData(4)->AUDIO_PATH, "Sound/Battle.ogg");
  EXPECT_FALSE(sounds->GetData(4)->AUDIO_BG);
  // No bare folder or extension is left around a missing stem, so a caller can test the path for
  // emptiness.
  EXPECT_EQ(sounds->GetData(5)->AUDIO_PATH, "");
}

TEST(MissionTable, AwardStepsKeepFileOrderAndSkipWhatIsNoStep) {
  UseContent content(Fixture("tables"));
  const MyMissionDataMgr* missions = Reload<MyMissionDataMgr>();
  const MissionData* mission = missions->GetData("WELCOME");
  EXPECT_EQ(mission->EventEnd, 2030123123);
  ASSERT_EQ(mission->EventAwards.size(), 3u);
  EXPECT_EQ(mission->EventAwards[0].Target, 3);
  EXPECT_EQ(mission->EventAwards[0].Kind, 1);
  EXPECT_EQ(mission->EventAwards[0].Amount, 200);
  EXPECT_EQ(mission->EventAwards[1].Target, 10);
  EXPECT_EQ(mission->EventAwards[1].Amount, 0);  // a short step lacks its amount
  EXPECT_EQ(mission->EventAwards[2].Amount, 12);
  EXPECT_EQ(missions->GetData("NONE")->EventType, 0);

  // A part that is itself an array or object takes its place and reads 0; parts after the
  // third are ignored; an "EventAwards" that is no array gives no steps.
  const std::string text = R"([
    {"EventID": "A", "EventAwards": [[[5], 2, {"n": 1}, 9], [7, 1, 30, 40]]},
    {"EventID": "B", "EventAwards": {"0": [1, 2, 3]}}
  ])";
  const DataReader<MissionData> reader("Data/Event.json", text.data(), text.size());
  ASSERT_EQ(reader.GetCount(), 2u);
  const std::vector<MissionData::Award>& awards = reader.Rows()[0].EventAwards;
  ASSERT_EQ(awards.size(), 2u);
  EXPECT_EQ(awards[0].Target, 0);
  EXPECT_EQ(awards[0].Kind, 2);
  EXPECT_EQ(awards[0].Amount, 0);
  EXPECT_EQ(awards[1].Target, 7);
  EXPECT_EQ(awards[1].Amount, 30);
  EXPECT_TRUE(reader.Rows()[1].EventAwards.empty());
}

TEST(SmallTables, MaintenanceByPositionTextsAndNotices) {
  UseContent content(Fixture("tables"));
  const MyMaintainDataMgr* windows = Reload<MyMaintainDataMgr>();
  EXPECT_EQ(windows->GetData(0)->MaintainSTTime, 0);
  EXPECT_EQ(windows->GetData(1)->MaintainEDTime, 2026122306);

  const MyMsgDataMgr* texts = Reload<MyMsgDataMgr>();
  // The text comes back with its placeholders unfilled; formatting is left to the caller.
  EXPECT_EQ(texts->GetContent(6), "%d played, %d won");
  EXPECT_EQ(texts->GetContent(7), "");

  MyNotifyDataMgr* notices = Reload<MyNotifyDataMgr>();
  EXPECT_EQ(notices->GetData(16)->Description, "Error code %d");
  EXPECT_EQ(notices->GetData(16)->NotifyShowType, 1);
  EXPECT_NE(notices->GetData(3), nullptr);
  EXPECT_EQ(notices->GetData(3)->NotifyType, 0);
}

TEST(NoticeTable, ABrokenNoticeTableStillAnswersTheErrorNotice) {
  // Reading the notice table reports its own failure, and that report asks this table for
  // the error notice while it is still loading: it must get the default row, not recurse.
  UseContent content(Fixture("object_root"));
  LogLines log;
  MyNotifyDataMgr* notices = MySingleton<MyNotifyDataMgr>::GetInstance();
  notices->InitData();
  // This content has no notice table, so the read ends as an empty document, not as a wrong root.
  // A count of exactly 1 also shows that the nested request did not start a second load.
  EXPECT_EQ(log.Count("DataReader parse Data/Message.json error " +
                      std::to_string(rapidjson::kParseErrorDocumentEmpty)),
            1);
  EXPECT_EQ(notices->GetData(16)->NotifyType, 0);
}
