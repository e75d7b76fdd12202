// The geometry of what a screen says: every visible text's drawn box measured against the frame
// it sits in and against the other texts of its screen part, so that a test fails when a text
// spills out of its panel or covers another one (layout geometry, not pixels).
#pragma once

#include <string>
#include <vector>

namespace vx {
class Node;
}  // namespace vx

// The problems among the visible, non-empty texts under `part` (one screen part: a panel, the
// top bar, a message box), each as one line naming the texts:
// - a text drawn outside its frame, the nearest ancestor with a size that is not a text (more
//   than 2 points out);
// - a text taller or wider than the area it wraps in;
// - two texts whose boxes overlap by more than 2 points both ways, unless the later one lies on a
//   panel (a layout with a shade or a picture) that the earlier one is not on: it hides the
//   earlier one.
// Texts scrolled out of a clipping list, and texts faded out, are not looked at.
std::vector<std::string> TextGeometryProblems(vx::Node* part);
