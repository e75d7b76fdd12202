// vxbankrepeats: how often a player meets a statement again. Plays the draws of many sessions
// of K matches on one stage through the game's own question bank (the subject draw and the
// statement runs a match makes) and prints the share of the statements shown in a session that
// the session had shown before. Only the draws are played: no scene, opponents or answers.
//
//   vxbankrepeats CONTENT_DIR STAGE MATCHES [SESSIONS]
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "Base/MySingleton.h"
#include "Data/MyStageDataMgr.h"
#include "Data/MySubjectDataMgr.h"
#include "Engine/assets/FileUtils.h"
#include "Engine/base/Log.h"

namespace {

bool ReadCount(const char* text, long low, long high, long& out) {
  char* end = nullptr;
  out = std::strtol(text, &end, 10);
  return end != text && *end == '\0' && out >= low && out <= high;
}

}  // namespace

int main(int argc, char** argv) {
  long stageId = 0;
  long matches = 0;
  long sessions = 1000;
  if ((argc != 4 && argc != 5) || !ReadCount(argv[2], 1, 65535, stageId) ||
      !ReadCount(argv[3], 1, 100000, matches) || (argc == 5 && !ReadCount(argv[4], 1, 1000000, sessions))) {
    std::fprintf(stderr, "usage: vxbankrepeats CONTENT_DIR STAGE MATCHES [SESSIONS]\n");
    return 2;
  }
  const std::string root = argv[1];
  if (!std::filesystem::is_directory(root + "/Data")) {
    std::fprintf(stderr, "vxbankrepeats: \"%s\" has no Data folder\n", root.c_str());
    return 2;
  }
  vx::LogSink::Get().SetConsole(false);
  vx::FileUtils::Get().SetSearchPaths({root});
  MySubjectDataMgr* bank = MySingleton<MySubjectDataMgr>::GetInstance();
  const StageData* stage =
      MySingleton<MyStageDataMgr>::GetInstance()->GetData(static_cast<uint16_t>(stageId));
  if (stage->LevelID == 0 || bank->GetSubjects().empty()) {
    std::fprintf(stderr, "vxbankrepeats: no stage %ld or no subjects in \"%s\"\n", stageId, root.c_str());
    return 2;
  }

  long shown = 0;
  long repeats = 0;
  for (long session = 0; session < sessions; ++session) {
    srand48(session + 1);  // each session its own seeded run, so the figures repeat
    std::set<const QuestionData*> seen;
    for (long match = 0; match < matches; ++match) {
      SubjectData* subject = bank->GetRandomSubject(stage->LevelID, stage->Level_QuestionNB);
      const size_t asked = std::min<size_t>(stage->Level_QuestionNB, subject->GetQuestionList().size());
      for (size_t i = 0; i < asked; ++i) {
        ++shown;
        if (!seen.insert(subject->GetQuestion(i)).second) ++repeats;
      }
    }
  }
  std::printf(
      "%s: stage %ld, %ld matches of %u statements, %ld sessions: %.1f %% of the statements shown "
      "had been shown before in the session\n",
      root.c_str(), stageId, matches, stage->Level_QuestionNB, sessions,
      shown == 0 ? 0.0 : 100.0 * static_cast<double>(repeats) / static_cast<double>(shown));
  return 0;
}
