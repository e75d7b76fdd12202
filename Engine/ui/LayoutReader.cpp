// LayoutReader: the file entry points and the walk over the node tree.
#include "Engine/ui/LayoutReader.h"

#include <sys/stat.h>

#include <memory>
#include <unordered_map>

#include "Engine/assets/FileUtils.h"
#include "Engine/base/Log.h"
#include "Engine/ui/LayoutJson.h"
#include "Engine/ui/LayoutReaderNodes.h"

namespace vx::ui {

namespace {

// State shared by one whole walk: every recursive call gets the same reference, so the node count
// covers the entire tree and not one branch.
struct Walk {
  json::Problems& problems;
  size_t nodes = 0;
};

// Builds a node, then its children depth first, and returns a node even for bad input, so a
// damaged entry still holds its place among its siblings.
Node* ReadNode(const rapidjson::Value& object, int depth, const std::string& parentWhere, Walk& walk) {
  std::string name;
  std::string type = "Node";
  const bool isObject = object.IsObject();
  // The name is read before anything else because later problems are labelled with it. Until it is
  // known, the parent's label has to serve: an unnamed child of "Panel" is reported as a node
  // under node "Panel".
  if (isObject) json::ReadString(object, "Name", name, parentWhere, walk.problems);
  const std::string where = name.empty() ? "a node under " + parentWhere : "node \"" + name + "\"";
  if (!isObject) {
    walk.problems.Add(where + " is not an object");
    return Node::Create();
  }
  json::ReadString(object, "Type", type, where, walk.problems);
  Node* node = layout::CreateOfType(type);
  if (!node) {
    walk.problems.Add(where + " has an unknown type \"" + type + "\"");
    node = Node::Create();
    node->SetName(name);
    return node;
  }
  layout::ReadProperties(object, node, where, walk.problems);

  auto children = object.FindMember("Children");
  if (children == object.MemberEnd()) return node;
  if (!children->value.IsArray()) {
    walk.problems.Add("\"Children\" of " + where + " is not a list");
    return node;
  }
  // The root has depth 0, so with a limit of 64 the deepest node built has depth 63. A node there
  // that has a child list is kept without its children.
  if (depth + 1 >= LayoutReader::kMaxDepth) {
    walk.problems.Add(where + " nests deeper than " + std::to_string(LayoutReader::kMaxDepth) + " levels");
    return node;
  }
  for (const rapidjson::Value& child : children->value.GetArray()) {
    // The root is not counted. The count never goes down, so once it passes the limit each
    // enclosing loop also stops at its next child, and what was built so far is kept.
    if (++walk.nodes > LayoutReader::kMaxNodes) {
      walk.problems.Add("more than " + std::to_string(LayoutReader::kMaxNodes) + " nodes");
      break;
    }
    layout::AttachChild(node, ReadNode(child, depth + 1, where, walk), where, walk.problems);
  }
  return node;
}

// A layout file's document, parsed once and kept while the file stays as it was read (the same
// file, of the same size, last changed at the same time): a screen built again neither reads nor
// parses its layout again, and a file a content update rewrites or replaces is read afresh.
struct ParsedFile {
  ino_t inode = 0;
  off_t size = 0;
  timespec changed{};
  std::shared_ptr<const rapidjson::Document> document;
};

std::unordered_map<std::string, ParsedFile>& ParsedFiles() {
  static std::unordered_map<std::string, ParsedFile> files;
  return files;
}

std::shared_ptr<const rapidjson::Document> ParseBytes(const char* data, size_t size,
                                                      json::Problems& problems) {
  auto document = std::make_shared<rapidjson::Document>();
  std::string error;
  if (!json::Parse(data, size, *document, error)) {
    problems.Fail("LayoutReader", error);
    return nullptr;
  }
  return document;
}

// Only reads the document, so a kept one can be built from repeatedly; its problems are found and
// reported again on each build.
Node* Build(const rapidjson::Document& document, json::Problems& problems) {
  const rapidjson::Value& top = document;  // a const view: its member iterators compare plainly
  const rapidjson::Value* root = nullptr;
  if (top.IsObject()) {
    auto it = top.FindMember("Root");
    if (it != top.MemberEnd() && it->value.IsObject()) root = &it->value;
  }
  if (!root) {
    problems.Fail("LayoutReader", "no \"Root\" node object");
    return Node::Create();
  }
  Walk walk{problems};
  Node* node = ReadNode(*root, 0, "the root", walk);
  problems.Flush("LayoutReader");
  return node;
}

}  // namespace

Node* LayoutReader::CreateNode(const std::string& file) {
  const std::string full = FileUtils::Get().FullPath(file);
  struct stat info {};
  if (full.empty() || stat(full.c_str(), &info) != 0) {
    EngineLog(LogPriority::kWarn, "LayoutReader: %s not found", file.c_str());
    return Node::Create();
  }
  json::Problems problems(file);
  // A path seen for the first time gets an empty entry here, and its null document forces the
  // parse below.
  ParsedFile& parsed = ParsedFiles()[full];
  if (!parsed.document || parsed.inode != info.st_ino || parsed.size != info.st_size ||
      parsed.changed.tv_sec != info.st_mtim.tv_sec || parsed.changed.tv_nsec != info.st_mtim.tv_nsec) {
    const std::string text = FileUtils::Get().ReadText(full);
    // The stamp was taken before the text was read, so a file changed in between mismatches on the
    // next call and is parsed again.
    parsed =
        ParsedFile{info.st_ino, info.st_size, info.st_mtim, ParseBytes(text.data(), text.size(), problems)};
    if (!parsed.document) {
      // Dropping the entry makes the next call try the file again. It also ends the life of the
      // reference, which must not be used after this.
      ParsedFiles().erase(full);
      return Node::Create();
    }
  }
  return Build(*parsed.document, problems);
}

Node* LayoutReader::CreateNodeFromBytes(const char* data, size_t size, const std::string& file,
                                        std::vector<std::string>* sink) {
  json::Problems problems(file, sink);
  const std::shared_ptr<const rapidjson::Document> document = ParseBytes(data, size, problems);
  return document ? Build(*document, problems) : Node::Create();
}

}  // namespace vx::ui
