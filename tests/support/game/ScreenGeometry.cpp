// The text geometry of the whole screen.
#include "support/game/ScreenGeometry.h"

#include "Base/MySingleton.h"
#include "Engine/scene/Node.h"
#include "PreMgr/MyScreenMgr.h"
#include "support/TextGeometry.h"

// Runs TextGeometryProblems on each visible child of the work root and joins the results in child
// order; a missing root gives an empty list, the same as no problems.
std::vector<std::string> ScreenTextProblems() {
  std::vector<std::string> problems;
  vx::Node* root = MySingleton<MyScreenMgr>::GetInstance()->GetWorkRoot();
  if (root == nullptr) return problems;
  for (vx::Node* part : root->GetChildren()) {
    if (!part->IsVisible()) continue;
    for (std::string& p : TextGeometryProblems(part)) problems.push_back(std::move(p));
  }
  return problems;
}
