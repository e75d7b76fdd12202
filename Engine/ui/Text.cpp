// Text: its look, its size and drawing the rendered label inside its rectangle.
#include "Engine/ui/Text.h"

#include <cmath>

#include "Engine/render/Renderer.h"

namespace vx::ui {

// Keeps the text and its style in label_ and derives the widget's size from them. Most style
// setters copy the current style, change their part and hand it to ChangeStyle, which refits the
// size if anything differs. Once a text area is set, the widget keeps that size instead, and Draw
// places the label inside it by the two alignments.
Text* Text::Create() {
  return CreateNode<Text>();
}

Text* Text::Create(const std::string& text, const std::string& font, float fontSize) {
  Text* t = Create();
  TextStyle style = t->GetStyle();
  style.fontPath = font;
  style.fontSize = static_cast<int>(std::lround(fontSize));
  t->ChangeStyle(style);
  t->SetString(text);
  return t;
}

void Text::ChangeStyle(const TextStyle& style) {
  // An equal style leaves both the label and the widget's size untouched.
  if (style == label_.GetStyle()) return;
  label_.SetStyle(style);
  FitSize();
}

void Text::SetString(const std::string& text) {
  if (text == label_.GetText()) return;
  label_.SetText(text);
  FitSize();
}

void Text::FitSize() {
  // One positive side is enough to fix the size; a text area of 200 by 0 is kept as it is.
  if (areaSize_.width > 0 || areaSize_.height > 0) return;
  SetContentSize(label_.GetSize());
}

void Text::SetFontName(const std::string& font) {
  TextStyle style = label_.GetStyle();
  style.fontPath = font;
  ChangeStyle(style);
}

void Text::SetFontSize(float size) {
  // Written as a negated range so that NaN is refused too; 0.5 or 600 leaves the current size in
  // place.
  if (!(size >= 1 && size <= 512)) return;
  TextStyle style = label_.GetStyle();
  style.fontSize = static_cast<int>(std::lround(size));
  ChangeStyle(style);
}

void Text::SetTextColor(Color4B color) {
  TextStyle style = label_.GetStyle();
  style.color = color;
  ChangeStyle(style);
}

void Text::EnableOutline(Color4B color, int size) {
  TextStyle style = label_.GetStyle();
  // A negative size counts as 0.
  style.outlineSize = size > 0 ? size : 0;
  style.outlineColor = color;
  ChangeStyle(style);
}

void Text::EnableShadow(Color4B color, Vec2 offset) {
  TextStyle style = label_.GetStyle();
  style.shadow = true;
  style.shadowColor = color;
  style.shadowOffset = offset;
  ChangeStyle(style);
}

void Text::DisableEffects() {
  TextStyle style = label_.GetStyle();
  style.outlineSize = 0;
  style.shadow = false;
  ChangeStyle(style);
}

void Text::SetTextHorizontalAlignment(TextAlign align) {
  TextStyle style = label_.GetStyle();
  style.align = align;
  ChangeStyle(style);
}

void Text::SetTextAreaSize(Size size) {
  // Stored first because FitSize reads it to decide whether the size may follow the text.
  areaSize_ = size;
  TextStyle style = label_.GetStyle();
  // The fraction is cut, so a width of 120.9 wraps at 120 and lines never get more room than the
  // area has.
  style.wrapWidth = size.width > 0 ? static_cast<int>(size.width) : 0;
  // Goes past ChangeStyle because the size is settled below even when the style stays the same.
  label_.SetStyle(style);
  if (size.width > 0 || size.height > 0) {
    SetContentSize(size);
  } else {
    FitSize();
  }
}

void Text::Draw(Renderer& renderer, const Affine& nodeToWindow, float opacity) {
  // The texture is requested for the scale on screen, while the layout below uses the label's size
  // in the widget's own coordinates.
  Texture* texture = label_.GetTexture(Renderer::ScaleOf(nodeToWindow));
  if (!texture) return;
  const Size box = GetContentSize();
  const Size text = label_.GetSize();
  float x = 0;
  switch (label_.GetStyle().align) {
    case TextAlign::kLeft:
      x = 0;
      break;
    case TextAlign::kCenter:
      // A box of 200 and a text of 120 give x = 40. A text of 240 gives -20, so it sticks out
      // equally on both sides.
      x = (box.width - text.width) / 2;
      break;
    case TextAlign::kRight:
      x = box.width - text.width;
      break;
  }
  float y = 0;
  switch (vAlign_) {
    case TextVAlign::kTop:
      // y points up, so the top position is what remains above the text's height.
      y = box.height - text.height;
      break;
    case TextVAlign::kCenter:
      y = (box.height - text.height) / 2;
      break;
    case TextVAlign::kBottom:
      y = 0;
      break;
  }
  renderer.DrawTexture(*texture, Rect(), Rect(x, y, text.width, text.height), nodeToWindow,
                       Renderer::Tint(GetColor(), opacity));
}

void Text::CopySpecialProperties(const Widget* model) {
  const auto* text = static_cast<const Text*>(model);
  areaSize_ = text->areaSize_;
  vAlign_ = text->vAlign_;
  // Style and text go straight to the label without FitSize, so this step leaves the widget's size
  // alone.
  label_.SetStyle(text->label_.GetStyle());
  label_.SetText(text->label_.GetText());
}

}  // namespace vx::ui
