// Layout.
#include "Engine/ui/Layout.h"

namespace vx::ui {

Layout::Layout() { SetIgnoreAnchorPointForPosition(false); }

Layout* Layout::Create() { return CreateNode<Layout>(); }

}  // namespace vx::ui
