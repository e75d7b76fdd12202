// Fuzz target of the desktop program's command line: the bytes split at every NUL into the
// arguments after the program's name.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Options.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> words(1, "vantorix");
  std::string word;
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == 0) {
      words.push_back(word);
      word.clear();
    } else {
      word += static_cast<char>(data[i]);
    }
  }
  if (!word.empty()) words.push_back(word);
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  Options options;
  std::string error;
  ParseOptions(static_cast<int>(words.size()), argv.data(), options, error);
  return 0;
}
