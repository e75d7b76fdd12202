// LayoutReaderNodes: the per-type part of the layout reader — which "Type" names exist and
// how the members of each type are read onto its node.
#pragma once

#include <string>

#include <rapidjson/document.h>

#include "Engine/scene/Node.h"
#include "Engine/ui/LayoutJson.h"

namespace vx::ui::layout {

// A new node for the type name (autoreleased), or null for an unknown type.
Node* CreateOfType(const std::string& type);
// Reads the members every node has and those of its type.
void ReadProperties(const rapidjson::Value& object, Node* node, const std::string& where,
                    json::Problems& problems);
// Puts a child read from the file where its parent keeps children (list items, pages,
// scrolled content, or plain children).
void AttachChild(Node* parent, Node* child, const std::string& where, json::Problems& problems);

}  // namespace vx::ui::layout
