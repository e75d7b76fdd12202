// vxtool: the command-line companion of the game. It dispatches "<group> <command>" (or a
// group that is a command of its own, "view FILE") to one entry of the command table;
// "--help" lists them.
#include <cstdio>
#include <cstring>

#include "VxTool.h"

namespace {

// Matches the words of the command line against the rows of one table and hands the rest to the
// matching row's function, whose return value becomes the exit code. The help text is printed from
// the same rows, so a new row is both callable and listed. Rows are tried from the top and the
// first match wins, so a row with an empty name must come after any named rows of its group. An
// unused name has to be "", not null, because its first character is read.
constexpr vxtool::Command kCommands[] = {
    {"content", "lint", "[DIR]",
     "check the content tables in DIR (default: the packaged content) for what would break the game",
     vxtool::ContentLintCommand},
    {"content", "release",
     "DIR --base-url URL --out OUT --data-version N [--apk-version N] [--group NAME=VERSION]... "
     "[--archive FOLDER]...",
     "lint DIR, then write a content release of it into OUT: the files, \"project.manifest\" with their "
     "sizes "
     "and SHA-256, \"version.manifest\"",
     vxtool::ContentReleaseCommand},
    {"save", "dump", "FILE",
     "print a save file (\"adb.bin\" profile or \"adc.bin\" settings) as one JSON object; fails on a file "
     "the "
     "game would not load",
     vxtool::SaveDumpCommand},
    {"save", "check", "FILE",
     "show a save file's header, checksum and block lengths; exit 0 when the game would load it, 1 when not",
     vxtool::SaveCheckCommand},
    {"save", "make", "[--coins N] [--unlocked-stage S] [--linked OBJID:FBOBJID] [--content DIR] DIR",
     "write a new profile and settings record into DIR as the game would with N coins: the stages they "
     "open (at least up to S) unlocked, linked to the server account OBJID:FBOBJID if given; refuses a DIR "
     "that holds either file",
     vxtool::SaveMakeCommand},
    {"envelope", "encode", "[--reply] [--settings FILE] FILE",
     "write the gzip body of the JSON envelope in FILE with the check value of a request (or a reply)",
     vxtool::EnvelopeEncodeCommand},
    {"envelope", "decode", "[--settings FILE] FILE",
     "print the JSON inside the gzip body FILE; fails unless its check value fits a request or a reply",
     vxtool::EnvelopeDecodeCommand},
    {"view", "", "FILE.csb [--anim NAME] [--loop] [--frames N --out FILE.png] [--text NAME=TEXT]...",
     "show a layout in a window with its timeline playing (the animation NAME, or the whole timeline)",
     vxtool::ViewCommand},
    {"shot", "", "FILE.csb --out FILE.png [--anim NAME] [--frame N] [--text NAME=TEXT]...",
     "draw a layout offscreen into a PNG at the end of the animation NAME (or at frame N)",
     vxtool::ShotCommand},
};

void PrintHelp(std::FILE* out) {
  std::fprintf(out, "usage: vxtool <group> <command> [args]\n\ncommands:\n");
  for (const vxtool::Command& command : kCommands) {
    // The separator depends on the name: "save" and "dump" print as "save dump", while "view" with
    // its empty name gets no second space before the usage.
    std::fprintf(out, "  %s%s%s %s\n      %s\n", command.group, command.name[0] ? " " : "", command.name,
                 command.usage, command.summary);
  }
}

}  // namespace

int main(int argc, char** argv) {
  // The count is tested first, so argv[1] is compared only when it exists. Help asked for goes to
  // stdout with exit 0; a bare "vxtool" is wrong use, so stderr and 2.
  if (argc < 2 || std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0) {
    PrintHelp(argc < 2 ? stderr : stdout);
    return argc < 2 ? 2 : 0;
  }
  for (const vxtool::Command& command : kCommands) {
    if (std::strcmp(argv[1], command.group) != 0) continue;
    // A command without a name is the whole group ("vxtool view FILE").
    if (command.name[0] == '\0') return command.run(vxtool::Args(argv + 2, argv + argc));
    // "vxtool save" alone fails this test on each save row and ends at the error below. For
    // "vxtool save dump a.bin" the function receives just "a.bin".
    if (argc >= 3 && std::strcmp(argv[2], command.name) == 0)
      return command.run(vxtool::Args(argv + 3, argv + argc));
  }
  std::fprintf(stderr, "vxtool: unknown command \"%s%s%s\"\n", argv[1], argc >= 3 ? " " : "",
               argc >= 3 ? argv[2] : "");
  PrintHelp(stderr);
  return 2;
}
