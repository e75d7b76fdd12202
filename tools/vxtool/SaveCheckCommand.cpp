// "vxtool save check FILE": the header, checksum and block lengths of a save file, and whether
// the game would accept it (exit 0) or start over (exit 1).
#include <cstdio>

#include "Engine/base/Log.h"
#include "SaveFileView.h"
#include "VxTool.h"

namespace vxtool {

// Opens a save file through SaveFileView, prints what was found in it and turns the view's verdict
// into the exit code. Wrong use and a file that cannot be opened give 2, which keeps them apart
// from a file that was read and rejected.
int SaveCheckCommand(const Args& args) {
  if (args.size() != 1) {
    std::fprintf(stderr, "usage: vxtool save check FILE\n");
    return 2;
  }
  vx::LogSink::Get().SetConsole(false);
  SaveFileView view;
  std::string error;
  if (!view.Open(args[0], error)) {
    std::fprintf(stderr, "vxtool save check: %s: %s\n", args[0].c_str(), error.c_str());
    return 2;
  }
  const char* kind = view.kind == SaveFileView::Kind::kSettings ? "settings" : "profile";
  std::printf("%s: %zu bytes, read as %s\n", args[0].c_str(), view.bytes.size(), kind);
  // A file that is too short or too large gets no header line, just the size above and the reason
  // below.
  if (view.status != KeepFile::Status::kTooShort && view.status != KeepFile::Status::kTooLarge) {
    std::printf("header: version %d, payload %d bytes, checksum %d (bytes sum to %d)\n", view.image.version,
                view.image.length, view.image.storedChecksum, view.image.computedChecksum);
    if (view.image.trailingBytes > 0)
      std::printf("after the payload: %zu bytes, ignored\n", view.image.trailingBytes);
  }
  // Blocks are listed for a wrong checksum too, so that a damaged file can still be looked into.
  if (view.status == KeepFile::Status::kOk || view.status == KeepFile::Status::kChecksum) {
    for (const SaveFileView::Block& block : view.blocks) {
      std::printf("  %-20s at %5zu, %5zu bytes%s\n", block.name.c_str(), block.offset, block.length,
                  block.complete ? "" : "  <- runs past the payload");
    }
    if (view.unreadBytes > 0)
      std::printf("  %zu payload bytes after the last block, ignored\n", view.unreadBytes);
  }
  if (view.accepted) {
    std::printf("accepted: the game loads this file\n");
    return 0;
  }
  // When the status is kOk and the file was still not accepted, the reason given is a block that
  // runs past the payload.
  const char* reason = view.status != KeepFile::Status::kOk ? KeepFile::Describe(view.status)
                                                            : "a block runs past the payload";
  std::printf(
      "rejected: %s; the game logs \"[Error] User override save data!\" and %s\n", reason,
      view.kind == SaveFileView::Kind::kSettings ? "keeps the default settings" : "starts a new profile");
  return 1;
}

}  // namespace vxtool
