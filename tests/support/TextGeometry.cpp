// The geometry of what a screen says.
#include "TextGeometry.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "Engine/scene/Node.h"
#include "Engine/ui/Layout.h"
#include "Engine/ui/Text.h"

namespace {

constexpr float kSlack = 2;  // points: outlines and rounding

struct Box {
  float left, bottom, right, top;
};

// The rectangle the text draws its label in, in its own space (as Text::Draw places it).
vx::Rect LabelRect(vx::ui::Text& text) {
  const vx::Size box = text.GetContentSize();
  const vx::Size label = text.GetLabel().GetSize();
  float x = 0;
  if (text.GetStyle().align == vx::TextAlign::kCenter) x = (box.width - label.width) / 2;
  if (text.GetStyle().align == vx::TextAlign::kRight) x = box.width - label.width;
  // The vertical alignment is not readable; a label taller than its box overflows both ways
  // when centred, which is the default and what every layout uses.
  const float y = (box.height - label.height) / 2;
  return {x, y, label.width, label.height};
}

// `rect` of `from`'s space as a box in `to`'s space (world space when `to` is null).
Box BoxIn(const vx::Node& from, const vx::Rect& rect, const vx::Node* to) {
  Box b{1e9f, 1e9f, -1e9f, -1e9f};
  for (float dx : {0.0f, rect.size.width})
    for (float dy : {0.0f, rect.size.height}) {
      vx::Vec2 p = from.ConvertToWorldSpace(vx::Vec2(rect.origin.x + dx, rect.origin.y + dy));
      if (to != nullptr) p = to->ConvertToNodeSpace(p);
      b.left = std::min(b.left, p.x);
      b.right = std::max(b.right, p.x);
      b.bottom = std::min(b.bottom, p.y);
      b.top = std::max(b.top, p.y);
    }
  return b;
}

bool Inside(const Box& inner, const Box& outer, float slack) {
  return inner.left >= outer.left - slack && inner.right <= outer.right + slack &&
         inner.bottom >= outer.bottom - slack && inner.top <= outer.top + slack;
}

vx::Rect Whole(const vx::Node& node) {
  return {0, 0, node.GetContentSize().width, node.GetContentSize().height};
}

std::string Name(const vx::ui::Text& text) {
  return "\"" + text.GetName() + "\" (\"" + text.GetString() + "\")";
}

std::string Size(vx::Size s) {
  char text[64];
  std::snprintf(text, sizeof text, "%.0fx%.0f", static_cast<double>(s.width), static_cast<double>(s.height));
  return text;
}

struct Seen {
  vx::ui::Text* text;
  Box world;
  float slack;                            // kSlack in world units
  std::vector<const vx::Node*> overlays;  // the panels it lies on, outermost first
};

// A layout that draws a shade or a picture is a panel laid over what came before it: the texts
// beneath it are hidden, not covered.
bool IsOverlay(const vx::Node& node) {
  const auto* layout = dynamic_cast<const vx::ui::Layout*>(&node);
  return layout != nullptr && (layout->GetBackgroundColor().a > 0 || !layout->GetBackgroundImage().empty());
}

// False when a clipping list hides part of the text (scrolled out) or the text is faded out.
bool Shown(vx::ui::Text& text, const Box& world) {
  if (!text.IsVisibleInTree() || text.GetString().empty() || text.GetDisplayedOpacity() < 16) return false;
  for (vx::Node* up = text.GetParent(); up != nullptr; up = up->GetParent()) {
    const auto* layout = dynamic_cast<const vx::ui::Layout*>(up);
    if (layout != nullptr && layout->IsClippingEnabled() &&
        !Inside(world, BoxIn(*up, Whole(*up), nullptr), 0))
      return false;
  }
  return true;
}

void Collect(vx::Node* node, std::vector<const vx::Node*>& overlays, std::vector<Seen>& seen) {
  if (node == nullptr || !node->IsVisible()) return;
  const bool overlay = IsOverlay(*node);
  if (overlay) overlays.push_back(node);
  if (auto* text = dynamic_cast<vx::ui::Text*>(node)) {
    const Box world = BoxIn(*text, LabelRect(*text), nullptr);
    const Box unit = BoxIn(*text, vx::Rect(0, 0, kSlack, kSlack), nullptr);
    if (Shown(*text, world))
      seen.push_back({text, world, std::max(unit.right - unit.left, unit.top - unit.bottom), overlays});
  }
  for (vx::Node* child : node->GetChildren()) Collect(child, overlays, seen);
  if (overlay) overlays.pop_back();
}

// Whether `later` lies on a panel that `earlier` is not on: that panel is drawn over `earlier`.
bool OnAPanelOver(const Seen& later, const Seen& earlier) {
  for (const vx::Node* panel : later.overlays)
    if (std::find(earlier.overlays.begin(), earlier.overlays.end(), panel) == earlier.overlays.end())
      return true;
  return false;
}

// The nearest ancestor with a size that is not itself a text (a value may hang under its label).
vx::Node* FrameOf(const vx::Node& text, const vx::Node* part) {
  vx::Node* frame = text.GetParent();
  while (frame != nullptr && frame != part &&
         (frame->GetContentSize().width <= 0 || frame->GetContentSize().height <= 0 ||
          dynamic_cast<vx::ui::Text*>(frame) != nullptr))
    frame = frame->GetParent();
  return frame;
}

char* Line(char (&out)[512], const char* format, const std::string& a, const std::string& b) {
  std::snprintf(out, sizeof out, format, a.c_str(), b.c_str());
  return out;
}

}  // namespace

std::vector<std::string> TextGeometryProblems(vx::Node* part) {
  std::vector<Seen> seen;
  std::vector<const vx::Node*> overlays;
  Collect(part, overlays, seen);
  std::vector<std::string> problems;
  char line[512];
  for (const Seen& s : seen) {
    vx::ui::Text& text = *s.text;
    const vx::Size area = text.GetTextAreaSize();
    const vx::Size label = text.GetLabel().GetSize();
    const float slack = kSlack + 2.0f * static_cast<float>(text.GetStyle().outlineSize);
    if (area.width > 0 && area.height > 0 &&
        (label.width > area.width + slack || label.height > area.height + slack))
      problems.emplace_back(
          Line(line, "%s does not fit its area (%s)", Name(text), Size(label) + " in " + Size(area)));
    const vx::Node* frame = FrameOf(text, part);
    if (frame != nullptr && frame->GetContentSize().width > 0 &&
        !Inside(BoxIn(text, LabelRect(text), frame),
                {0, 0, frame->GetContentSize().width, frame->GetContentSize().height}, kSlack))
      problems.emplace_back(Line(line, "%s leaves its frame \"%s\"", Name(text), frame->GetName()));
  }
  for (size_t i = 0; i < seen.size(); ++i)
    for (size_t j = i + 1; j < seen.size(); ++j) {
      if (OnAPanelOver(seen[j], seen[i])) continue;
      const Box& a = seen[i].world;
      const Box& b = seen[j].world;
      const float slack = std::max(seen[i].slack, seen[j].slack);
      const float w = std::min(a.right, b.right) - std::max(a.left, b.left);
      const float h = std::min(a.top, b.top) - std::max(a.bottom, b.bottom);
      if (w > slack && h > slack)
        problems.emplace_back(Line(line, "%s overlaps %s", Name(*seen[i].text), Name(*seen[j].text)));
    }
  return problems;
}
