// Fuzz target of the content linter's layout checks: the first byte picks one of the layouts
// the code reads, the rest becomes that file in a scratch content folder, and the whole linter
// runs over the folder as `vxtool content lint` does.
#include <cstddef>
#include <cstdint>
#include <filesystem>

#include "Data/ContentNeeds.h"
#include "Engine/base/Log.h"
#include "FuzzScratch.h"
#include "contentlint/ContentLint.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  vx::LogSink::Get().SetConsole(false);
  const auto layouts = ContentNeeds::Layouts();
  if (size == 0 || layouts.empty()) return 0;
  const char* layout = layouts[data[0] % layouts.size()].file;
  const std::string file = fuzz::WriteScratch(layout, data + 1, size - 1);
  ContentLint::Run(fuzz::ScratchDir());
  std::filesystem::remove(file);
  return 0;
}
