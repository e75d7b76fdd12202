// LayoutReader: builds the node tree of a layout file (our JSON ".csb" format, written down in
// docs/formats/layouts.md). Layout files are outside input: a missing file, bad JSON or a root
// of the wrong form gives an empty node after one log line; a node of an unknown type becomes
// an empty node in its place; members of the wrong type keep their defaults. All problems of
// one file are reported as one line.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "Engine/scene/Node.h"

namespace vx::ui {

class LayoutReader {
 public:
  // Deeper trees are refused: no screen needs them and recursion must stay bounded.
  static constexpr int kMaxDepth = 64;
  static constexpr size_t kMaxNodes = 20000;

  // The tree of the file found through the search paths; autoreleased, never null. The file is
  // parsed once and its document kept while the file is unchanged.
  static Node* CreateNode(const std::string& file);
  // The tree of a file's bytes; `file` names it in log lines. Autoreleased, never null. With
  // `problems`, the report line goes there instead of the log.
  static Node* CreateNodeFromBytes(const char* data, size_t size, const std::string& file,
                                   std::vector<std::string>* problems = nullptr);
};

}  // namespace vx::ui
