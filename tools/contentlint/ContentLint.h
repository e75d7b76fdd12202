// ContentLint: checks a content folder for what would break the game or surprise a player
// before anyone plays: malformed rows, duplicate keys, values outside their fields, broken
// links between tables, a question bank too small for its stages, and rows or files the code
// needs that the content lacks. The tables are read by the game's own reader and managers.
#pragma once

#include <string>
#include <vector>

class ContentLint {
 public:
  // Checks the content under `root` (the folder that holds "Data/"); one line per finding,
  // each naming the file and the row ("Data/Level.json[3]", rows counted from 0). The table
  // managers are left loaded from `root`; the search paths are restored.
  static std::vector<std::string> Run(const std::string& root);
};
