// What a player would see and hear, read back by tests of screens: widgets by name, the text they
// show, and the sounds that were played.
#pragma once

#include <string>
#include <vector>

namespace vx {
class Node;
}  // namespace vx

// `root` itself when it has the name, otherwise its first descendant with it (null when none).
vx::Node* Find(vx::Node* root, const std::string& name);
// The string of the text widget `name` under `root`, or "<no text NAME>" when there is none.
std::string TextOf(vx::Node* root, const std::string& name);
// The stems of the files played through the null audio backend since the last call.
std::vector<std::string> TakeSounds();
