// LayoutReaderNodes: node types and their members.
#include "Engine/ui/LayoutReaderNodes.h"

#include <cmath>
#include <functional>
#include <utility>

#include "Engine/scene/Sprite.h"
#include "Engine/ui/Button.h"
#include "Engine/ui/CheckBox.h"
#include "Engine/ui/ImageView.h"
#include "Engine/ui/Layout.h"
#include "Engine/ui/ListView.h"
#include "Engine/ui/LoadingBar.h"
#include "Engine/ui/PageView.h"
#include "Engine/ui/ScrollView.h"
#include "Engine/ui/Text.h"
#include "Engine/ui/TextBMFont.h"

namespace vx::ui::layout {

namespace {

using json::Problems;
using rapidjson::Value;

// Makes nodes from type names, fills them from JSON members and hangs them into their parents.
// Filling goes from the general to the special: members common to all nodes, then those of
// widgets, then those of the concrete type. Setters for optional members mostly run only after a
// successful read, so a missing or wrong member leaves the node's default in place. Attaching is a
// separate step, because list, page and scroll views take children through calls of their own.
constexpr float kMaxFontSize = 512;

Node* MakeNode() {
  // A plain node in a layout is positioned by its anchor like every other layout node.
  Node* node = Node::Create();
  node->SetIgnoreAnchorPointForPosition(false);
  return node;
}

// Names match exactly, including case. A new type needs an entry here and, if it has members of
// its own, a branch in ReadTypeMembers.
const std::pair<const char*, std::function<Node*()>> kTypes[] = {
    {"Node", MakeNode},
    {"Sprite", [] { return static_cast<Node*>(Sprite::Create()); }},
    {"Widget", [] { return static_cast<Node*>(Widget::Create()); }},
    {"Layout", [] { return static_cast<Node*>(Layout::Create()); }},
    {"Text", [] { return static_cast<Node*>(Text::Create()); }},
    {"TextBMFont", [] { return static_cast<Node*>(TextBMFont::Create()); }},
    {"Button", [] { return static_cast<Node*>(Button::Create()); }},
    {"ImageView", [] { return static_cast<Node*>(ImageView::Create()); }},
    {"CheckBox", [] { return static_cast<Node*>(CheckBox::Create()); }},
    {"LoadingBar", [] { return static_cast<Node*>(LoadingBar::Create()); }},
    {"ScrollView", [] { return static_cast<Node*>(ScrollView::Create()); }},
    {"ListView", [] { return static_cast<Node*>(ListView::Create()); }},
    {"PageView", [] { return static_cast<Node*>(PageView::Create()); }},
};

// The locals are reused between members, which is sound only because each is used right after a
// read that succeeded.
void ReadNodeMembers(const Value& o, Node* node, const std::string& where, Problems& p) {
  std::string name;
  if (json::ReadString(o, "Name", name, where, p)) node->SetName(name);
  int tag = 0;
  if (json::ReadInt(o, "Tag", tag, -1000000, 1000000, where, p)) node->SetTag(tag);
  int z = 0;
  if (json::ReadInt(o, "ZOrder", z, -1000000, 1000000, where, p)) node->SetLocalZOrder(z);
  Vec2 v;
  if (json::ReadVec2(o, "Anchor", v, where, p)) node->SetAnchorPoint(v);
  // Has to be read before the type members: texts take their wrapping box from the content size.
  // Zero is accepted, a negative side refuses the whole pair.
  if (json::ReadVec2(o, "Size", v, where, p)) {
    if (v.x >= 0 && v.y >= 0) {
      node->SetContentSize(Size(v.x, v.y));
    } else {
      p.Add("\"Size\" of " + where + " is negative");
    }
  }
  if (json::ReadVec2(o, "Position", v, where, p)) node->SetPosition(v);
  float f = 0;
  // The common scale goes first so that an axis can override it: "Scale" 2 with "ScaleX" 3 gives 3
  // across and 2 up.
  if (json::ReadFloat(o, "Scale", f, where, p)) node->SetScale(f);
  if (json::ReadFloat(o, "ScaleX", f, where, p)) node->SetScaleX(f);
  if (json::ReadFloat(o, "ScaleY", f, where, p)) node->SetScaleY(f);
  if (json::ReadFloat(o, "Rotation", f, where, p)) node->SetRotation(f);
  int opacity = 255;
  if (json::ReadInt(o, "Opacity", opacity, 0, 255, where, p)) node->SetOpacity(static_cast<uint8_t>(opacity));
  bool b = true;
  if (json::ReadBool(o, "Visible", b, where, p)) node->SetVisible(b);
  if (json::ReadBool(o, "CascadeOpacity", b, where, p)) node->SetCascadeOpacityEnabled(b);
  Color4B c;
  // Only three parts are passed on, so a fourth one in "Color" has no effect; transparency comes
  // from "Opacity".
  if (json::ReadColor(o, "Color", c, where, p)) node->SetColor({c.r, c.g, c.b});
}

void ReadWidgetMembers(const Value& o, Widget* w, const std::string& where, Problems& p) {
  bool b = false;
  if (json::ReadBool(o, "TouchEnabled", b, where, p)) w->SetTouchEnabled(b);
  if (json::ReadBool(o, "Enabled", b, where, p)) w->SetEnabled(b);
  if (json::ReadBool(o, "Bright", b, where, p)) w->SetBright(b);
  if (json::ReadBool(o, "SwallowTouches", b, where, p)) w->SetSwallowTouches(b);
}

// Serves text nodes and button titles alike. A title gets only the members read here, so a "Size"
// or "Position" inside "Title" is ignored.
void ReadTextMembers(const Value& o, Text* t, const std::string& where, Problems& p) {
  // A given size is the box the text wraps and aligns in. The look is gathered and set once,
  // so the text is measured once.
  const Size size = t->GetContentSize();
  // One positive side is enough: a size of 200 by 0 is still passed on as the text area.
  if (size.width > 0 || size.height > 0) t->SetTextAreaSize(size);
  TextStyle style = t->GetStyle();
  std::string s;
  if (json::ReadString(o, "Font", s, where, p)) {
    // A bitmap font takes its font file directly, while other texts take the path as part of the
    // style.
    if (auto* bm = dynamic_cast<TextBMFont*>(t)) {
      bm->SetFntFile(s);
    } else {
      style.fontPath = s;
    }
  }
  float f = 0;
  if (json::ReadFloat(o, "FontSize", f, where, p)) {
    // The range is tested before rounding: 23.6 becomes 24, but 0.8 is refused although it would
    // round to 1.
    if (f >= 1 && f <= kMaxFontSize) {
      style.fontSize = static_cast<int>(std::lround(f));
    } else {
      p.Add("\"FontSize\" of " + where + " is not from 1 to 512");
    }
  }
  // The result can be ignored, since a failed read leaves the style's present colour untouched.
  json::ReadColor(o, "TextColor", style.color, where, p);
  if (json::ReadString(o, "HAlign", s, where, p)) {
    if (s == "Left") {
      style.align = TextAlign::kLeft;
    } else if (s == "Center") {
      style.align = TextAlign::kCenter;
    } else if (s == "Right") {
      style.align = TextAlign::kRight;
    } else {
      p.Add("\"HAlign\" of " + where + " is not Left, Center or Right");
    }
  }
  if (json::ReadString(o, "VAlign", s, where, p)) {
    if (s == "Top") {
      t->SetTextVerticalAlignment(TextVAlign::kTop);
    } else if (s == "Center") {
      t->SetTextVerticalAlignment(TextVAlign::kCenter);
    } else if (s == "Bottom") {
      t->SetTextVerticalAlignment(TextVAlign::kBottom);
    } else {
      p.Add("\"VAlign\" of " + where + " is not Top, Center or Bottom");
    }
  }
  auto outline = o.FindMember("Outline");
  if (outline != o.MemberEnd() && !outline->value.IsObject()) {
    p.Add("\"Outline\" of " + where + " is not an object");
  } else if (outline != o.MemberEnd()) {
    // The object's mere presence asks for an outline, so an empty one gives size 1. An explicit
    // "Size" from 0 to 16 replaces that, and a wrong one leaves the 1.
    style.outlineSize = 1;
    json::ReadColor(outline->value, "Color", style.outlineColor, where, p);
    json::ReadInt(outline->value, "Size", style.outlineSize, 0, 16, where, p);
  }
  auto shadow = o.FindMember("Shadow");
  if (shadow != o.MemberEnd() && !shadow->value.IsObject()) {
    p.Add("\"Shadow\" of " + where + " is not an object");
  } else if (shadow != o.MemberEnd()) {
    // As with the outline, an empty object is enough to switch the shadow on; colour and offset
    // then stay as the style had them.
    style.shadow = true;
    json::ReadColor(shadow->value, "Color", style.shadowColor, where, p);
    json::ReadVec2(shadow->value, "Offset", style.shadowOffset, where, p);
  }
  // The style is a local copy, so none of the values gathered in it reach the text before this
  // call.
  t->SetStyle(style);
  if (json::ReadString(o, "Text", s, where, p)) t->SetString(s);
}

// Finds the concrete type by trying casts in turn, and the first match wins. A class derived from
// one tested earlier lands in that earlier branch, so a new subclass with its own members must be
// tested before its base or inside the base's branch, as scroll views are inside the layout's.
void ReadTypeMembers(const Value& o, Node* node, const std::string& where, Problems& p) {
  std::string s, s2, s3;
  float f = 0;
  bool b = false;
  if (auto* sprite = dynamic_cast<Sprite*>(node)) {
    if (json::ReadString(o, "Picture", s, where, p)) sprite->SetSpriteFrame(s);
    return;
  }
  auto* widget = dynamic_cast<Widget*>(node);
  if (!widget) return;
  ReadWidgetMembers(o, widget, where, p);
  if (auto* text = dynamic_cast<Text*>(node)) {
    ReadTextMembers(o, text, where, p);
  } else if (auto* button = dynamic_cast<Button*>(node)) {
    json::ReadString(o, "Normal", s, where, p);
    json::ReadString(o, "Pressed", s2, where, p);
    json::ReadString(o, "Disabled", s3, where, p);
    // Called even when names are missing, which sets those pictures to empty; the button then
    // falls back to its normal picture.
    button->LoadTextures(s, s2, s3);
    if (json::ReadBool(o, "PressedAction", b, where, p)) button->SetPressedActionEnabled(b);
    auto title = o.FindMember("Title");
    if (title != o.MemberEnd()) {
      if (title->value.IsObject()) {
        // The button already has its size by now, so a title made here is centred in it. An empty
        // "Title" object still creates the title widget.
        ReadTextMembers(title->value, button->EnsureTitle(), where + " title", p);
      } else {
        p.Add("\"Title\" of " + where + " is not an object");
      }
    }
  } else if (auto* image = dynamic_cast<ImageView*>(node)) {
    if (json::ReadString(o, "Picture", s, where, p)) image->LoadTexture(s);
  } else if (auto* box = dynamic_cast<CheckBox*>(node)) {
    json::ReadString(o, "Background", s, where, p);
    json::ReadString(o, "Cross", s2, where, p);
    // As with the button, a missing name clears that picture.
    box->LoadTextures(s, s2);
    if (json::ReadBool(o, "Selected", b, where, p)) box->SetSelected(b);
  } else if (auto* bar = dynamic_cast<LoadingBar*>(node)) {
    if (json::ReadString(o, "Picture", s, where, p)) bar->LoadTexture(s);
    if (json::ReadFloat(o, "Percent", f, where, p)) bar->SetPercent(f);
    if (json::ReadString(o, "Direction", s, where, p)) {
      if (s == "Left" || s == "Right") {
        bar->SetDirection(s == "Left" ? LoadingBar::Direction::kLeft : LoadingBar::Direction::kRight);
      } else {
        p.Add("\"Direction\" of " + where + " is not Left or Right");
      }
    }
  } else if (auto* layout = dynamic_cast<Layout*>(node)) {
    if (json::ReadBool(o, "Clipping", b, where, p)) layout->SetClippingEnabled(b);
    Color4B c;
    if (json::ReadColor(o, "BackColor", c, where, p)) layout->SetBackgroundColor(c);
    if (json::ReadString(o, "BackImage", s, where, p)) layout->SetBackgroundImage(s);
    // Scroll views come through the layout branch, so clipping and background members work for
    // them as well. Lists and pages are in turn tried inside this one and can also carry
    // "Direction" and "InnerSize".
    if (auto* scroll = dynamic_cast<ScrollView*>(node)) {
      if (json::ReadString(o, "Direction", s, where, p)) {
        if (s == "Vertical") {
          scroll->SetDirection(ScrollView::Direction::kVertical);
        } else if (s == "Horizontal") {
          scroll->SetDirection(ScrollView::Direction::kHorizontal);
        } else if (s == "Both") {
          scroll->SetDirection(ScrollView::Direction::kBoth);
        } else {
          p.Add("\"Direction\" of " + where + " is not Vertical, Horizontal or Both");
        }
      }
      Vec2 v;
      if (json::ReadVec2(o, "InnerSize", v, where, p)) scroll->SetInnerContainerSize(Size(v.x, v.y));
      if (auto* list = dynamic_cast<ListView*>(node))
        if (json::ReadFloat(o, "ItemsMargin", f, where, p)) list->SetItemsMargin(f);
      if (auto* pages = dynamic_cast<PageView*>(node))
        if (json::ReadFloat(o, "ScrollThreshold", f, where, p)) pages->SetCustomScrollThreshold(f);
    }
  }
}

}  // namespace

// Null means the name is unknown; ReadNode then notes the problem and puts an empty node in its
// place.
Node* CreateOfType(const std::string& type) {
  for (const auto& [name, make] : kTypes)
    if (type == name) return make();
  return nullptr;
}

// The order matters: text boxes and title positions are worked out from the content size that the
// first call sets.
void ReadProperties(const Value& object, Node* node, const std::string& where, Problems& problems) {
  ReadNodeMembers(object, node, where, problems);
  ReadTypeMembers(object, node, where, problems);
}

// Lists and pages are tested before the plain scroll view, since one that is also a ScrollView
// would otherwise take the child as ordinary scrolled content and not as an item or page. A null
// parent or child is passed over without a problem.
void AttachChild(Node* parent, Node* child, const std::string& where, Problems& problems) {
  if (parent == nullptr || child == nullptr) return;
  auto* widget = dynamic_cast<Widget*>(child);
  if (auto* list = dynamic_cast<ListView*>(parent)) {
    if (widget) return list->PushBackCustomItem(widget);
  } else if (auto* pages = dynamic_cast<PageView*>(parent)) {
    if (widget) return pages->AddPage(widget);
  } else if (auto* scroll = dynamic_cast<ScrollView*>(parent)) {
    return scroll->AddScrolledChild(child);
  } else {
    return parent->AddChild(child);
  }
  // Reached only when a list or page view is given a child that is not a widget. The child is
  // still added, as a plain child, so its part of the tree is not lost.
  problems.Add("an item of " + where + " is not a widget");
  parent->AddChild(child);
}

}  // namespace vx::ui::layout
