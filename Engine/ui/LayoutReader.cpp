// LayoutReader: the file entry points and the walk over the node tree.
#include "Engine/ui/LayoutReader.h"

#include "Engine/assets/FileUtils.h"
#include "Engine/base/Log.h"
#include "Engine/ui/LayoutJson.h"
#include "Engine/ui/LayoutReaderNodes.h"

namespace vx::ui {

namespace {

// Turns a layout file into a node tree: the text is loaded and parsed, the "Root" object is found,
// and ReadNode descends from it, building each node before its children. One Walk is passed by
// reference through the whole recursion, so the node count and the problem list cover the entire
// file. Problems are flushed once, after the walk.
struct Walk {
  json::Problems& problems;
  size_t nodes = 0;
};

Node* ReadNode(const rapidjson::Value& object, int depth, const std::string& parentWhere, Walk& walk) {
  std::string name;
  std::string type = "Node";
  const bool isObject = object.IsObject();
  // The parent's label is used here because the node's own label is built from the name being
  // read.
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
  // The root has depth 0, so the deepest nodes built have depth 63, which makes 64 levels.
  if (depth + 1 >= LayoutReader::kMaxDepth) {
    walk.problems.Add(where + " nests deeper than " + std::to_string(LayoutReader::kMaxDepth) + " levels");
    return node;
  }
  for (const rapidjson::Value& child : children->value.GetArray()) {
    // The root is not counted. Once the limit is passed the count stays above it, so the enclosing
    // lists also stop at their next child.
    if (++walk.nodes > LayoutReader::kMaxNodes) {
      walk.problems.Add("more than " + std::to_string(LayoutReader::kMaxNodes) + " nodes");
      break;
    }
    // The child is complete, with its size and own children, before its parent receives it.
    layout::AttachChild(node, ReadNode(child, depth + 1, where, walk), where, walk.problems);
  }
  return node;
}

}  // namespace

Node* LayoutReader::CreateNode(const std::string& file) {
  if (!FileUtils::Get().IsFile(file)) {
    EngineLog(LogPriority::kWarn, "LayoutReader: %s not found", file.c_str());
    return Node::Create();
  }
  const std::string text = FileUtils::Get().ReadText(file);
  return CreateNodeFromBytes(text.data(), text.size(), file);
}

Node* LayoutReader::CreateNodeFromBytes(const char* data, size_t size, const std::string& file,
                                        std::vector<std::string>* sink) {
  json::Problems problems(file, sink);
  rapidjson::Document document;
  std::string error;
  if (!json::Parse(data, size, document, error)) {
    problems.Fail("LayoutReader", error);
    return Node::Create();
  }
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

}  // namespace vx::ui
