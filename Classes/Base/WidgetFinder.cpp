// WidgetFinder.
#include "Base/WidgetFinder.h"

#include <algorithm>

#include "Base/MyDebug.h"
#include "Base/MySingleton.h"

// Backs the typed lookup in the header: a search that tries the root before its descendants, and a
// log line for a lookup that failed.
vx::Node* WidgetFinder::FindNamed(vx::Node* root, const char* name) {
  if (root == nullptr || name == nullptr) return nullptr;
  return root->GetName() == name ? root : root->FindChildRecursive(name);
}

// Compares addresses, so a real node with the same name does not count.
bool WidgetFinder::IsStandIn(const vx::Node* node) const {
  return std::any_of(standIns_.begin(), standIns_.end(),
                     [node](const vx::RefPtr<vx::Node>& standIn) { return standIn.get() == node; });
}

// `exists` separates a node that failed the cast from none at all.
void WidgetFinder::ReportMissing(const char* name, bool exists) const {
  MySingleton<MyDebug>::GetInstance()->Warn(eResultMissing, "%s::FindWidget %s %s in %s", owner_,
                                            name != nullptr ? name : "(null)",
                                            exists ? "is of another kind" : "is missing", where_.c_str());
}
