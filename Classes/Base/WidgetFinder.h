// WidgetFinder: the one typed lookup of named widgets in a layout's node tree, for panels,
// scenes and lists. Layouts are content and may be damaged: a missing node, or one of another
// kind, logs one line naming it and gives a stand-in of the asked kind that is on no screen and
// lives as long as the finder, so code built on a damaged layout goes on working instead of
// touching null.
#pragma once

#include <string>
#include <vector>

#include "Engine/base/Ref.h"
#include "Engine/scene/Node.h"

class WidgetFinder {
 public:
  // `owner` names the looker in the log line: "<owner>::FindWidget <name> is missing in <where>".
  WidgetFinder(const char* owner, std::string where) : owner_(owner), where_(std::move(where)) {}

  void SetWhere(std::string where) { where_ = std::move(where); }

  // The node named `name` under `root` (or `root` itself), as a T; never null.
  template <typename T>
  T* Find(vx::Node* root, const char* name);
  // Whether `node` is one of this finder's stand-ins.
  bool IsStandIn(const vx::Node* node) const;

  // The node named `name` under `root` (or `root` itself); null when there is none. No log line.
  static vx::Node* FindNamed(vx::Node* root, const char* name);

 private:
  void ReportMissing(const char* name, bool exists) const;

  const char* owner_;
  std::string where_;
  std::vector<vx::RefPtr<vx::Node>> standIns_;
};

template <typename T>
T* WidgetFinder::Find(vx::Node* root, const char* name) {
  vx::Node* node = FindNamed(root, name);
  if (auto* typed = dynamic_cast<T*>(node)) return typed;
  ReportMissing(name, node != nullptr);
  T* standIn = T::Create();
  standIn->SetName(name);
  standIns_.emplace_back(standIn);
  return standIn;
}
